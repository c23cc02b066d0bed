/*
 * Follows one copied text from put() until the timer or a caller runs forget(). The digest in
 * ours_ is the only state: empty means that no copy is outstanding, otherwise it is compared with
 * a digest of the clipboard's present text.
 */
#include "ui/widgets/SecretClipboard.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

SecretClipboard::SecretClipboard(int clearSeconds, QObject* parent)
    : QObject(parent), clearSeconds_(qMax(0, clearSeconds)), timer_(new QTimer(this)) {
    timer_->setObjectName(QStringLiteral("TimerClipboard"));
    timer_->setSingleShot(true);
    timer_->setInterval(clearSeconds_ * 1000);
    connect(timer_, &QTimer::timeout, this, &SecretClipboard::forget);
}

QByteArray SecretClipboard::digest(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

void SecretClipboard::put(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    auto* data = new QMimeData;
    data->setText(text);
    // Desktop clipboard managers keep such an entry out of their history.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    clipboard->setMimeData(data); // the clipboard takes ownership
    ours_ = digest(text);
    // Starting a running timer begins its delay again, so a second copy gets the full time.
    if (clearSeconds_ > 0)
        timer_->start();
}

bool SecretClipboard::holdsOurs() const {
    return !ours_.isEmpty() && digest(QGuiApplication::clipboard()->text()) == ours_;
}

void SecretClipboard::forget() {
    timer_->stop();
    if (holdsOurs())
        QGuiApplication::clipboard()->clear();
    // Runs even if another program has replaced the text. The digest goes before the signal, so a
    // slot calling forget() again causes no second one.
    if (!ours_.isEmpty()) {
        ours_.clear();
        emit forgotten();
    }
}
