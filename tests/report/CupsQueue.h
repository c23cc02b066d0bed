#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A print queue on a CUPS server of the test's own: cupsd started from a configuration in a
// temporary folder, a queue on the cups-pdf backend made with lpadmin, and the server named to
// this process (CUPS_SERVER) so that Qt's printers are its queues. A CUPS the system runs is left
// alone. The queue is taken down and the server ended with the object.
class CupsQueue {
  public:
    CupsQueue();
    ~CupsQueue();
    CupsQueue(const CupsQueue&) = delete;
    CupsQueue& operator=(const CupsQueue&) = delete;

    // False, with the reason, where no queue could be made here.
    bool isReady() const { return reason_.isEmpty(); }
    QString reason() const { return reason_; }
    QString name() const { return name_; }

    // Waits until the queue is empty and the PDF of the job with this title is written; its
    // path, or empty with the reason in reason().
    QString waitForPdf(const QString& title, int timeoutMs);

  private:
    bool findTools();
    bool writeConfiguration();
    bool startServer();
    bool addQueue();
    QString outputFolder() const;
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr);
    QString serverLog() const;

    QTemporaryDir dir_;
    QProcess cupsd_;
    QString socket_;
    QString name_;
    QString reason_;
    QString cupsdPath_;
    QString lpadminPath_;
    QString lpstatPath_;
};
