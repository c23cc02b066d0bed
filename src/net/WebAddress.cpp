#include "net/WebAddress.h"

namespace {

// A bare "www.example.com" is taken as a secure web address, the way a browser would.
QUrl asWebUrl(const QString& address) {
    const QString text = address.trimmed();
    if (text.contains(QLatin1String("://")))
        return QUrl(text, QUrl::StrictMode);
    return QUrl(QStringLiteral("https://") + text, QUrl::StrictMode);
}

} // namespace

namespace WebAddress {

bool open(UrlOpener& opener, const QString& address) {
    const QUrl url = asWebUrl(address);
    const QString scheme = url.scheme().toLower();
    const bool webAddress = url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() &&
                            (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
    if (!webAddress)
        return false;
    opener.openUrl(url);
    return true;
}

} // namespace WebAddress
