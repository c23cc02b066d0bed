#include "data/transfer/StagedFile.h"

#include "data/db/Rekey.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A staged file is the target's name, this marker and six random characters; the engine's
// journal beside it adds "-journal". The marker keeps the clean-up away from the user's files.
const QString StagedMarker = QStringLiteral(".cofferly-");
const QRegularExpression LeftoverName(QStringLiteral("^.+\\.cofferly-[A-Za-z0-9]{6}(-journal)?$"));

// The files the engine and the program keep beside a data file.
const QStringList Companions = {
    QStringLiteral("-journal"), QStringLiteral("-wal"),
    QStringLiteral("-shm"),     QStringLiteral(".lock"),
    Rekey::CopySuffix,          Rekey::CopySuffix + QStringLiteral("-journal")};

// The path with its folder resolved, whether or not the file itself exists; a link is followed.
QString resolved(const QString& path) {
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(info.fileName());
}

bool isDataFileOrCompanion(const QString& target, const QString& inUse) {
    const QString canonicalTarget = resolved(target);
    const QString canonicalInUse = resolved(inUse);
    if (canonicalTarget.isEmpty() || canonicalInUse.isEmpty())
        return false;
    if (canonicalTarget == canonicalInUse)
        return true;
    for (const QString& suffix : Companions)
        if (canonicalTarget == canonicalInUse + suffix)
            return true;
    return false;
}

// An exclusive lock on its own open file description: it conflicts with every other open of
// the file, in this process too, and ends with the writer, however the writer ends.
int lockForWriting(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void unlock(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

StagedFile::StagedFile(const QString& target, const QString& inUse)
    : target_(target), file_(target + StagedMarker + QStringLiteral("XXXXXX")) {
    if (!inUse.isEmpty() && isDataFileOrCompanion(target, inUse))
        fail(QStringLiteral("it is the data file in use, or a file the program keeps beside it. "
                            "Choose another file."));
    removeLeftovers(QFileInfo(target).absolutePath());
    // The temporary file is made with owner-only permissions; they are set again in case the
    // folder's defaults widened them.
    if (!file_.open())
        fail(file_.errorString());
    writerLock_ = lockForWriting(file_.fileName());
    if (!file_.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        fail(file_.errorString());
}

StagedFile::~StagedFile() {
    if (!committed_) {
        file_.remove();
        QFile::remove(file_.fileName() + QStringLiteral("-journal"));
    }
    unlock(writerLock_);
}

void StagedFile::removeLeftovers(const QString& folder) {
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!LeftoverName.match(name).hasMatch() || name.endsWith(QStringLiteral("-journal")))
            continue;
        const QString path = dir.filePath(name);
        if (QFileInfo(path).isSymLink())
            continue;
        int fd = lockForWriting(path);
        if (fd < 0)
            continue; // a writer is still at work on it
        QFile::remove(path + QStringLiteral("-journal"));
        QFile::remove(path);
        unlock(fd);
    }
    // A journal whose staged file is gone belongs to nobody.
    for (const QString& name : names) {
        if (LeftoverName.match(name).hasMatch() && name.endsWith(QStringLiteral("-journal")) &&
            !dir.exists(name.chopped(int(qstrlen("-journal")))))
            QFile::remove(dir.filePath(name));
    }
}

void StagedFile::release() {
    if (file_.isOpen() && !file_.flush())
        fail(file_.errorString());
    file_.close();
}

void StagedFile::commit() {
    if (file_.isOpen()) {
        if (!file_.flush() || ::fsync(file_.handle()) != 0)
            fail(file_.errorString());
        file_.close();
    }
    if (!QFile::setPermissions(stagedPath(), QFile::ReadOwner | QFile::WriteOwner))
        fail(QStringLiteral("its permissions could not be set"));
    // rename() replaces an earlier file of the name in one step.
    if (std::rename(QFile::encodeName(stagedPath()).constData(),
                    QFile::encodeName(target_).constData()) != 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    committed_ = true;
    file_.setAutoRemove(false);
}

void StagedFile::fail(const QString& what) const {
    throw Error(QStringLiteral("The file %1 could not be written: %2")
                    .arg(QDir::toNativeSeparators(target_), what)
                    .toStdString());
}
