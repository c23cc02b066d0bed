#define SQLITE_HAS_CODEC 1
#include "data/transfer/Backup.h"

#include "data/db/DbConnection.h"
#include "data/db/DbError.h"
#include "data/transfer/StagedFile.h"

#include <QElapsedTimer>
#include <memory>
#include <sqlite3.h>

namespace {

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

constexpr int RetryIntervalMs = 5;

[[noreturn]] void raise(sqlite3* db, int rc) {
    throw DbError(rc, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

// The new file, keyed exactly as the data file is, so that the engine copies its pages as they
// are encrypted with the database password.
Connection openKeyed(const QString& path, const QString& password) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection connection(db, sqlite3_close_v2);
    if (rc != SQLITE_OK)
        raise(db, rc);
    const QByteArray key = password.toUtf8();
    if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK)
        raise(db, sqlite3_errcode(db));
    return connection;
}

// All pages in one step: the source stays in one read transaction for the whole copy. While
// another program saves, the engine answers "busy" at once instead of waiting, so the copy is
// tried again in short intervals, for as long as any statement waits for the file.
void copyPages(sqlite3* source, sqlite3* target) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        raise(target, sqlite3_errcode(target));
    QElapsedTimer waited;
    waited.start();
    int rc = sqlite3_backup_step(backup, -1);
    while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) &&
           waited.elapsed() < DbConnection::BusyTimeoutMs) {
        sqlite3_sleep(RetryIntervalMs);
        rc = sqlite3_backup_step(backup, -1);
    }
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        raise(nullptr, rc);
    if (finished != SQLITE_OK)
        raise(target, finished);
}

void checkWhole(sqlite3* target) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(target, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK)
        raise(target, sqlite3_errcode(target));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, sqlite3_finalize);
    if (sqlite3_step(stmt) != SQLITE_ROW)
        raise(target, sqlite3_errcode(target));
    const QString result =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    if (result != QStringLiteral("ok"))
        throw DbError(SQLITE_CORRUPT, QStringLiteral("The copy is not whole: %1").arg(result));
}

} // namespace

void Backup::write(DbConnection& source, const QString& password, const QString& target) {
    if (!source.isOpen())
        source.raise();
    StagedFile file(target, source.filePath());
    file.release();
    {
        const Connection copy = openKeyed(file.stagedPath(), password);
        copyPages(source.handle(), copy.get());
        checkWhole(copy.get());
    }
    file.commit();
}
