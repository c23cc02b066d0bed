#pragma once

#include "net/RecoveryRequest.h"

#include <QString>
#include <QUrl>
#include <optional>

namespace RecoveryAddress {

inline const QString Path = QStringLiteral("/quillmark/DLSupport.asp");

// The request address on the recovery service: https://<host>/quillmark/DLSupport.asp with the
// query x1 (user name), x2 (password), x3 (e-mail address), in that order. Each value is
// percent-encoded from UTF-8, every character but the unreserved ones, so that & = # + and
// blanks reach the service as themselves. The host setting is "host" or "host:port"; anything
// else (a path, a user, a query, a bad port) gives no address.
std::optional<QUrl> build(const QString& recoveryHost, const RecoveryRequest& request);

} // namespace RecoveryAddress
