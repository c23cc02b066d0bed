#include "ui/widgets/ClipboardNote.h"

#include "ui/widgets/SecretClipboard.h"

#include <QTimer>

namespace {

// Often enough that each second shows as it starts.
constexpr int TickMs = 200;

} // namespace

ClipboardNote::ClipboardNote(SecretClipboard& clipboard, const QString& name, const QRect& geometry,
                             QWidget* parent)
    : QLabel(parent), clipboard_(clipboard), ticker_(new QTimer(this)) {
    setObjectName(name);
    setGeometry(geometry);
    setWordWrap(true);
    hide();
    ticker_->setInterval(TickMs);
    connect(ticker_, &QTimer::timeout, this, &ClipboardNote::tick);
    connect(&clipboard_, &SecretClipboard::forgotten, this, &ClipboardNote::stop);
}

void ClipboardNote::showCopied() {
    tick();
    show();
    if (clipboard_.clearSeconds() > 0)
        ticker_->start();
}

// The seconds left, rounded up: the note never says 0 while the copy is still there. The
// number keeps its unit on its line.
void ClipboardNote::tick() {
    const int remainingMs = clipboard_.timer()->remainingTime();
    if (clipboard_.clearSeconds() <= 0 || remainingMs < 0) {
        setText(QStringLiteral("Copied"));
        return;
    }
    const int seconds = (remainingMs + 999) / 1000;
    setText(QStringLiteral("Copied \u2014 cleared in %1\u00a0s").arg(seconds));
}

void ClipboardNote::stop() {
    ticker_->stop();
    hide();
}
