/*
 * Puts text on the system clipboard, or empties it, through Qt.
 */
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void Clipboard::putSecret(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    auto* data = new QMimeData;
    data->setText(text);
    // The hint is a second format beside the plain text, so pasting works as usual.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    clipboard->setMimeData(data); // the clipboard takes ownership
}

void Clipboard::clear() {
    QGuiApplication::clipboard()->clear();
}
