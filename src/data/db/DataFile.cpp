// Builds a new encrypted data file from built-in resources and checks the format number of an open
// one. make works on an engine handle of its own and writes everything in one transaction, so an
// error before COMMIT throws and the rows are rolled back when the handle closes. The format
// functions use a DbConnection that is already open.
#define SQLITE_HAS_CODEC 1
#include "data/db/DataFile.h"

#include "data/db/DbConnection.h"
#include "data/db/DbError.h"
#include "data/db/Recordset.h"

#include <QFile>
#include <memory>
#include <sqlite3.h>

namespace {

QString resourceText(const QString& name) {
    QFile file(QStringLiteral(":/data/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("Missing built-in data: %1").arg(name));
    return QString::fromUtf8(file.readAll());
}

void executeScript(sqlite3* db, const QString& script) {
    char* message = nullptr;
    if (sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copies the message first, because the engine allocated it and the next line frees it.
        const DbError error(sqlite3_errcode(db), QString::fromUtf8(message));
        sqlite3_free(message);
        throw error;
    }
}

} // namespace

void DataFile::make(const QString& path, const QString& password) {
    // Without this, the open below would carry on with the contents of a file already there.
    QFile::remove(path);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A failed open can still return a handle, so the guard takes it before rc is tested.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> guard(db, sqlite3_close_v2);
    if (rc != SQLITE_OK)
        throw DbError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    const QByteArray key = password.toUtf8();
    // The key must be set before the first statement touches the file, or the pages would be
    // written unencrypted.
    sqlite3_key(db, key.constData(), int(key.size()));
    // The transaction stays open after this batch, so that the agreement text below joins it.
    executeScript(db, QStringLiteral("BEGIN;") + resourceText(QStringLiteral("schema.sql")) +
                          resourceText(QStringLiteral("rows.sql")) +
                          QStringLiteral("PRAGMA user_version = %1;").arg(FormatVersion));
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tblLegal (z_legal_agreement) VALUES (?)", -1, &stmt,
                       nullptr);
    const QByteArray legal = resourceText(QStringLiteral("legal.txt")).toUtf8();
    sqlite3_bind_text(stmt, 1, legal.constData(), int(legal.size()), SQLITE_TRANSIENT);
    const int step = sqlite3_step(stmt);
    // Finalized before the result is tested, so that the throw leaves no open statement behind.
    sqlite3_finalize(stmt);
    if (step != SQLITE_DONE)
        throw DbError(step, QString::fromUtf8(sqlite3_errmsg(db)));
    executeScript(db, QStringLiteral("COMMIT;"));
    // Only the owner may read the vault.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

qint64 DataFile::formatVersion(DbConnection& db) {
    return Recordset(db, QStringLiteral("PRAGMA user_version"))
        .integer(QStringLiteral("user_version"));
}

void DataFile::checkFormat(DbConnection& db) {
    // With FormatVersion 1, the numbers 0 and 1 pass, 2 is reported as newer, and -1, possible
    // because user_version is signed, as a format no version writes.
    const qint64 version = formatVersion(db);
    if (version >= 0 && version <= FormatVersion)
        return;
    const QString origin = version > FormatVersion
                               ? QStringLiteral("was written by a newer version of Cofferly")
                               : QStringLiteral("has a format that no version of Cofferly writes");
    throw DbError(DbError::UnknownFormat,
                  QStringLiteral("The data file %1 (format %2; this program reads format %3).")
                      .arg(origin)
                      .arg(version)
                      .arg(FormatVersion));
}
