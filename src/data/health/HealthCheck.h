#pragma once

#include "cipher/CodePage.h"
#include "data/health/HealthReport.h"
#include "data/health/SealedEntry.h"

#include <QList>
#include <QObject>
#include <thread>

// Runs the check of the passwords book on a worker thread, so that the window stays responsive
// and can offer to cancel. Progress and the report arrive on the thread that owns this object.
class HealthCheck : public QObject {
    Q_OBJECT
  public:
    explicit HealthCheck(QObject* parent = nullptr);
    ~HealthCheck() override;

    // Checks the entries, which it takes over and wipes when done. A check still running is
    // cancelled first.
    void start(QList<SealedEntry> entries, const CodePage& codePage);
    // Stops the worker and waits for it: afterwards nothing runs and nothing more is reported.
    void cancel();
    bool isRunning() const { return worker_.joinable(); }

  signals:
    void progressed(int done, int total);
    void finished(const HealthReport& report);

  private:
    void reportProgress(int run, int done, int total);
    void finish(int run, const HealthReport& report);

    // Counts the checks started; what a cancelled check had already sent is dropped.
    int run_ = 0;
    std::jthread worker_; // last, so that it is stopped and joined before the rest goes
};
