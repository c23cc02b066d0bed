#pragma once

#include <QLockFile>
#include <QObject>
#include <memory>

class QLocalServer;

// One copy of the program per data file. The first copy holds a lock file beside the data file
// and listens on a local socket; a second copy finds the lock held, asks the first to bring its
// window to the front, and ends without touching the data file. A lock left by a copy that
// crashed does not count: its process is gone.
class InstanceLock : public QObject {
    Q_OBJECT
  public:
    explicit InstanceLock(const QString& dataFilePath, QObject* parent = nullptr);
    ~InstanceLock() override;

    enum class Claim {
        Acquired,          // this copy is the only one
        HeldByAnotherCopy, // the running copy has been asked to come to the front
        FolderNotWritable, // the lock file cannot be made beside the data file
    };
    Claim acquire();
    QString folder() const;

  signals:
    void raiseRequested();

  private:
    void listen();
    void askRunningCopyToRaise() const;

    QLockFile lock_;
    QString serverName_;
    std::unique_ptr<QLocalServer> server_;
};
