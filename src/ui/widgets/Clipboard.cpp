/*
 * Clears the system clipboard through Qt, which needs a running QGuiApplication.
 */
#include "ui/widgets/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void Clipboard::clear() {
    QGuiApplication::clipboard()->clear();
}
