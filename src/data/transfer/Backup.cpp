#define SQLITE_HAS_CODEC 1
#include "data/transfer/Backup.h"

#include "data/db/DbConnection.h"
#include "data/db/DbError.h"
#include "data/transfer/StagedFile.h"

#include <QElapsedTimer>
#include <sqlite3.h>

namespace {

constexpr int RetryIntervalMs = 5;

[[noreturn]] void raise(sqlite3* db, int rc) {
    throw DbError(rc, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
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

} // namespace

// The copy is keyed exactly as the data file is (the database password, or for a sealed file
// the key of the login password with the file's own salt), so that it opens as the file does.
void Backup::write(DbConnection& source, const QString& target) {
    if (!source.isOpen())
        source.raise();
    StagedFile file(target, source.filePath());
    file.release();
    {
        DbConnection copy;
        copy.open(file.stagedPath(), source.key().copy());
        copyPages(source.handle(), copy.handle());
        copy.checkWhole();
    }
    file.commit();
}
