/*
 * Builds the result for each way a request can end, pairing the outcome with a status and a
 * sentence. The status is the caller's only where the service answered, otherwise 0, and the
 * sentence stays empty on success. Nothing is checked here: the caller picks the function that
 * fits.
 */
#include "net/RecoveryResult.h"

RecoveryResult RecoveryResult::success(int status) {
    return {Outcome::Sent, status, QString()};
}

RecoveryResult RecoveryResult::noConnection(const QString& host) {
    return {
        Outcome::NoConnection, 0,
        QStringLiteral("There is no connection to the password recovery service at %1.").arg(host)};
}

RecoveryResult RecoveryResult::certificateNotTrusted(const QStringList& problems) {
    QString reason = QStringLiteral("The certificate of the password recovery service is not "
                                    "trusted, so nothing was sent.");
    // Each problem is appended unchanged after a blank, so it has to read as a sentence of its
    // own.
    if (!problems.isEmpty())
        reason += QLatin1Char(' ') + problems.join(QLatin1Char(' '));
    return {Outcome::CertificateNotTrusted, 0, reason};
}

RecoveryResult RecoveryResult::errorStatus(int status, const QString& statusText) {
    QString reason =
        QStringLiteral("The password recovery service answered with HTTP status %1").arg(status);
    // Status 404 with "Not Found" ends in "HTTP status 404 (Not Found)."; without a status text
    // the brackets go too.
    if (!statusText.isEmpty())
        reason += QStringLiteral(" (%1)").arg(statusText);
    return {Outcome::HttpStatus, status, reason + QLatin1Char('.')};
}

RecoveryResult RecoveryResult::timedOut(int seconds) {
    return {Outcome::TimedOut, 0,
            QStringLiteral("The password recovery service did not answer within %1 seconds.")
                .arg(seconds)};
}

RecoveryResult RecoveryResult::invalidHost(const QString& hostSetting) {
    return {Outcome::InvalidHost, 0,
            QStringLiteral("The address of the password recovery service (\"%1\") is not a valid "
                           "host name.")
                .arg(hostSetting)};
}

RecoveryResult RecoveryResult::failed(const QString& what) {
    return {Outcome::Failed, 0,
            QStringLiteral("The request to the password recovery service failed: %1.").arg(what)};
}
