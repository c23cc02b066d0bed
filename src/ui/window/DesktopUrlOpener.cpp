/*
 * Passes the address to QDesktopServices and drops the result it returns.
 */
#include "ui/window/DesktopUrlOpener.h"

#include <QDesktopServices>

void DesktopUrlOpener::openUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}
