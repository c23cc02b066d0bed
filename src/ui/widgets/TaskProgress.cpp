/*
 * Links a running task to a cancellable progress dialog. The task calls the function from
 * callback(), which moves the bar, lets waiting events run, and answers whether to go on; a lock
 * sets locked_ and closes the dialog, so the next answer is false.
 */
#include "ui/widgets/TaskProgress.h"

#include "ui/window/Context.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>

namespace {

// A task that ends sooner shows no progress window at all.
constexpr int ShownAfterMs = 400;
constexpr int Steps = 1000;

} // namespace

TaskProgress::TaskProgress(Context& context, const QString& label, QWidget* parent)
    : QObject(parent),
      dialog_(new QProgressDialog(label, QStringLiteral("Cancel"), 0, Steps, parent)) {
    dialog_->setObjectName(QStringLiteral("dlgTaskProgress"));
    dialog_->setWindowTitle(QStringLiteral("Cofferly2.2"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(ShownAfterMs);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
    connect(&context, &Context::locking, this, [this] {
        locked_ = true;
        if (dialog_)
            dialog_->close();
    });
}

TaskProgress::~TaskProgress() {
    delete dialog_;
}

std::function<bool(qint64, qint64)> TaskProgress::callback() {
    // The function holds a bare this, so it must not be called after this object is gone.
    return [this](qint64 done, qint64 total) { return report(done, total); };
}

bool TaskProgress::report(qint64 done, qint64 total) {
    // Scaled to thousandths: 512 of 2048 gives 250. The bar stops at 999, and a total of 0 leaves
    // it alone.
    if (dialog_ && total > 0)
        dialog_->setValue(int(std::clamp<qint64>(done * Steps / total, 0, Steps - 1)));
    // The window is drawn again and the lock can come while the task works.
    QCoreApplication::processEvents();
    return !locked_ && dialog_ && !dialog_->wasCanceled();
}
