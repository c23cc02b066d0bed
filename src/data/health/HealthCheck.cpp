/*
 * Runs the analysis on a worker thread and posts its progress and report back as queued calls to
 * the thread of this object. Each call carries the number of its run, and run_, which only the
 * owner's side touches, decides whether it still counts.
 */
#include "data/health/HealthCheck.h"

#include "data/health/PasswordHealth.h"

#include <memory>
#include <optional>

HealthCheck::HealthCheck(QObject* parent) : QObject(parent) {}

HealthCheck::~HealthCheck() {
    cancel();
}

void HealthCheck::start(QList<SealedEntry> entries, const CodePage& codePage) {
    cancel();
    const int run = run_;
    const int total = int(entries.size());
    // Made here, so that a failure to start is the caller's to see.
    auto health = std::make_unique<PasswordHealth>(codePage);
    worker_ = std::jthread([this, run, total, health = std::move(health),
                            entries = std::move(entries)](std::stop_token stop) mutable {
        int shownPercent = -1;
        const auto progress = [&](int done) {
            // About a hundred steps, however many entries there are.
            const int percent = int(qint64(done) * 100 / total);
            // With 250 entries, 3 and 4 done are both 1 percent, so the second is not sent; 5 done
            // gives 2.
            if (percent == shownPercent)
                return;
            shownPercent = percent;
            QMetaObject::invokeMethod(
                this, [this, run, done, total] { reportProgress(run, done, total); },
                Qt::QueuedConnection);
        };
        std::optional<HealthReport> report = health->analyse(entries, stop, progress);
        health.reset();
        for (SealedEntry& entry : entries)
            entry.wipe();
        if (report) {
            QMetaObject::invokeMethod(
                this, [this, run, report = std::move(*report)] { finish(run, report); },
                Qt::QueuedConnection);
        }
    });
}

void HealthCheck::cancel() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    // Joining does not remove calls already queued; the new number makes reportProgress and finish
    // ignore them.
    ++run_;
}

void HealthCheck::reportProgress(int run, int done, int total) {
    if (run == run_)
        emit progressed(done, total);
}

void HealthCheck::finish(int run, const HealthReport& report) {
    if (run != run_)
        return;
    // The report is the worker's last act, so this wait is short. Joining first makes isRunning()
    // false when finished is emitted.
    worker_.join();
    emit finished(report);
}
