#include "data/transfer/StagedFile.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool sameFile(const QString& a, const QString& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

StagedFile::StagedFile(const QString& target, const QString& inUse)
    : target_(target), file_(target + QStringLiteral(".XXXXXX")) {
    if (!inUse.isEmpty() && sameFile(target, inUse))
        fail(QStringLiteral("it is the data file in use. Choose another file."));
    // The temporary file is made with owner-only permissions; they are set again in case the
    // folder's defaults widened them.
    if (!file_.open())
        fail(file_.errorString());
    if (!file_.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        fail(file_.errorString());
}

StagedFile::~StagedFile() {
    if (!committed_)
        file_.remove();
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
