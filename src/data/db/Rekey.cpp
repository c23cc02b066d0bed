#include "data/db/Rekey.h"

#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "data/db/DbError.h"
#include "data/db/Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const QString CopySchema = QStringLiteral("rekeyed");

[[noreturn]] void failOn(const QString& path, const QString& what) {
    throw DbError(SQLITE_IOERR, QStringLiteral("%1: %2 (%3)")
                                    .arg(what, QString::fromLocal8Bit(std::strerror(errno)), path));
}

// Made empty and owner-only before the engine writes into it (its journal takes the same
// permissions), so that no other user can ever read it.
void createCopy(const QString& copy) {
    const int fd = ::open(QFile::encodeName(copy).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        failOn(copy, QStringLiteral("The copy of the data file could not be made"));
    ::close(fd);
}

void syncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    errno = error;
    if (!synced)
        failOn(path, QStringLiteral("The copy of the data file could not be written to the disk"));
}

// A second connection reads the file while the first holds it against writers, in one read
// transaction, so the copy is the file at one moment. The copy needs no journal and no flush
// of its own while it is written: a copy that is not finished is thrown away, and a finished
// one is flushed once before it is put in place.
void exportInto(const DbConnection& db, const QString& copy, const FileKey& newKey) {
    DbConnection source;
    source.open(db.filePath(), db.key().copy());
    source.attach(copy, CopySchema, newKey);
    source.execute(QStringLiteral("PRAGMA %1.journal_mode = OFF").arg(CopySchema));
    source.execute(QStringLiteral("PRAGMA %1.synchronous = OFF").arg(CopySchema));
    source.execute(QStringLiteral("BEGIN"));
    source.execute(QStringLiteral("SELECT sqlcipher_export('%1')").arg(CopySchema));
    // The export copies the tables but not the file's form number in its header.
    source.execute(QStringLiteral("PRAGMA %1.user_version = %2")
                       .arg(CopySchema)
                       .arg(DataFile::formatVersion(source)));
    source.execute(QStringLiteral("COMMIT"));
    source.execute(QStringLiteral("DETACH DATABASE %1").arg(CopySchema));
}

void amendAndCheck(const QString& copy, const FileKey& newKey, const Rekey::Amend& amend) {
    DbConnection target;
    target.open(copy, newKey.copy());
    if (amend)
        amend(target);
    target.checkWhole();
}

// The rename is the one step that changes the file: before it the old file is in place, after
// it the new one.
void putInPlace(const QString& copy, const QString& path) {
    syncFile(copy);
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) != 0)
        failOn(path, QStringLiteral("The data file could not be replaced"));
}

// So that the rename itself survives a power cut. The file is already replaced, whole, so a
// folder that cannot be flushed changes nothing of what the user sees.
void syncFolderOf(const QString& path) {
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString Rekey::copyPathFor(const QString& dataFilePath) {
    return dataFilePath + CopySuffix;
}

// The engine's journal of an interrupted copy would otherwise be played back into the next.
void Rekey::discardLeftover(const QString& dataFilePath) {
    const QString copy = copyPathFor(dataFilePath);
    QFile::remove(copy);
    QFile::remove(copy + QStringLiteral("-journal"));
}

void Rekey::to(DbConnection& db, FileKey newKey, const Amend& amend) {
    // The engine takes an empty key as none at all and would write the copy in plain text.
    if (newKey.size() == 0)
        throw DbError(SQLITE_MISUSE, QStringLiteral("The data file cannot be put under an empty "
                                                    "password: it would not be encrypted."));
    const QString path = db.filePath();
    const QString copy = copyPathFor(path);
    discardLeftover(path);
    {
        // Other programs may read the file meanwhile, but a write would be lost in the copy.
        const Transaction hold(db);
        try {
            createCopy(copy);
            exportInto(db, copy, newKey);
            amendAndCheck(copy, newKey, amend);
            putInPlace(copy, path);
        } catch (...) {
            discardLeftover(path);
            throw;
        }
    }
    syncFolderOf(path);
    db.close();
    db.open(path, std::move(newKey));
}
