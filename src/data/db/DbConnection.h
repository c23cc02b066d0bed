#pragma once

#include "data/db/FileKey.h"

#include <QString>
#include <QVariantList>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// The one connection to the data file. Every value that reaches SQL is a bound parameter.
class DbConnection {
  public:
    static constexpr int BusyTimeoutMs = 5000;

    DbConnection() = default;
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Opens an existing data file and keys it. A missing file, a file that is not a database
    // and a wrong password all fail here, before any handler reads a row.
    void open(const QString& path, const QString& password);
    void open(const QString& path, FileKey key);
    // Closes the file and wipes the key it was opened with.
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // How long a statement waits for a data file that another program holds.
    void setBusyTimeout(int milliseconds);

    // The key the open file was opened with, for a copy keyed the same way.
    const FileKey& key() const;
    // Opens another file on this connection under the schema name, keyed with the given key.
    void attach(const QString& path, const QString& schema, const FileKey& key);

    // Runs a statement that returns no rows; the result is the number of rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});

    // What tells whether the file changed: the engine's data version, which moves when another
    // connection has written the file, and the rows this connection has changed since it was
    // opened. Both count anew from each opening, which openings() tells apart.
    qint64 dataVersion();
    qint64 totalChanges() const;
    int openings() const { return openings_; }
    // Whether a transaction is open: what this connection reads may yet be rolled back.
    bool inTransaction() const;

    // Throws DbError unless the engine finds every page and index of the file whole.
    void checkWhole();

    // For the record set: a prepared statement with its parameters bound.
    sqlite3_stmt* prepare(const QString& sql, const QVariantList& params);
    [[noreturn]] void raise() const;
    sqlite3* handle() const { return db_; }
    // The path of the open data file, or an empty text when none is open.
    QString filePath() const;

  private:
    sqlite3* db_ = nullptr;
    std::optional<FileKey> key_;
    int openings_ = 0;
};
