#include "ui/start/InstanceLock.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace {

// The socket's name: the user and the data file, so that two users, or two data files, never
// meet.
QString serverNameFor(const QString& dataFilePath) {
    const QByteArray key = QString::number(getuid()).toUtf8() + '\n' +
                           QFileInfo(dataFilePath).absoluteFilePath().toUtf8();
    return QStringLiteral("cofferly-") +
           QString::fromLatin1(
               QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}

} // namespace

InstanceLock::InstanceLock(const QString& dataFilePath, QObject* parent)
    : QObject(parent), lock_(dataFilePath + QStringLiteral(".lock")),
      serverName_(serverNameFor(dataFilePath)) {
    lock_.setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

InstanceLock::Claim InstanceLock::acquire() {
    if (lock_.tryLock(0)) {
        listen();
        return Claim::Acquired;
    }
    // Only a lock that is there and alive means another copy; any other failure to make the
    // lock file is the folder's.
    if (lock_.error() != QLockFile::LockFailedError)
        return Claim::FolderNotWritable;
    askRunningCopyToRaise();
    return Claim::HeldByAnotherCopy;
}

QString InstanceLock::folder() const {
    return QFileInfo(lock_.fileName()).absolutePath();
}

void InstanceLock::listen() {
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a crashed copy would stop the listening.
    QLocalServer::removeServer(serverName_);
    server_->listen(serverName_);
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            emit raiseRequested();
        }
    });
}

void InstanceLock::askRunningCopyToRaise() const {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (socket.waitForConnected(1000))
        socket.disconnectFromServer();
}
