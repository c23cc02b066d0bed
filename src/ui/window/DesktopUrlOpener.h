#pragma once

#include "net/UrlOpener.h"

// Hands a web address to the desktop, which opens it in the user's browser. Whether that
// succeeds is not checked: the window stays as it is either way.
class DesktopUrlOpener : public UrlOpener {
  public:
    void openUrl(const QUrl& url) override;
};
