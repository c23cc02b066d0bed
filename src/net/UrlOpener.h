#pragma once

#include <QUrl>

// Opens a web address in the user's browser. A replaceable object: the program's opener hands
// the address to the desktop, a test records it.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void openUrl(const QUrl& url) = 0;
};
