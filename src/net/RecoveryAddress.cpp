/*
 * Turns the host setting and a request into the complete request address, or into no address when
 * the setting is refused. The setting is checked first, and only an accepted root gets the path
 * and the query.
 */
#include "net/RecoveryAddress.h"

namespace {

QByteArray queryComponent(const QString& value) {
    return QUrl::toPercentEncoding(value);
}

std::optional<QUrl> serviceRoot(const QString& recoveryHost) {
    const QString host = recoveryHost.trimmed();
    if (host.isEmpty())
        return std::nullopt;
    const QUrl root(QStringLiteral("https://") + host, QUrl::StrictMode);
    // Parsing the setting as a URL lets its parts be checked one by one: "host/a" has a path and
    // "me@host" a user, so both are refused, while "host:8080" passes.
    const bool plainHost = root.isValid() && !root.host().isEmpty() && root.path().isEmpty() &&
                           root.userInfo().isEmpty() && !root.hasQuery() && !root.hasFragment();
    if (!plainHost)
        return std::nullopt;
    return root;
}

} // namespace

namespace RecoveryAddress {

std::optional<QUrl> build(const QString& recoveryHost, const RecoveryRequest& request) {
    auto url = serviceRoot(recoveryHost);
    if (!url)
        return std::nullopt;
    const QByteArray query = "x1=" + queryComponent(request.userName) +
                             "&x2=" + queryComponent(request.password) +
                             "&x3=" + queryComponent(request.email);
    url->setPath(Path);
    // Percent-encoded text is pure ASCII, so fromLatin1 changes nothing in it.
    url->setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

} // namespace RecoveryAddress
