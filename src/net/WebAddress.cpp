#include "WebAddress.h"

namespace WebAddress {

bool open(UrlOpener& opener, const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool webAddress = url.isValid() && !url.host().isEmpty() &&
                            (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
    if (!webAddress)
        return false;
    opener.openUrl(url);
    return true;
}

} // namespace WebAddress
