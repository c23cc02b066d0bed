#pragma once

#include <QString>
#include <QStringList>

// How one password recovery request ended. `reason` is a sentence for the user; it never holds
// the request address, which carries the password.
struct RecoveryResult {
    enum class Outcome {
        Sent,                  // the service answered with a 2xx status
        NoConnection,          // the host could not be found or reached
        CertificateNotTrusted, // the TLS handshake failed; nothing was sent
        HttpStatus,            // the service answered with another status
        TimedOut,              // no answer in time; the request was abandoned
        InvalidHost,           // the host setting is not a host name with an optional port
        Failed,                // any other network failure
    };

    Outcome outcome = Outcome::Failed;
    int httpStatus = 0;
    QString reason;

    bool sent() const { return outcome == Outcome::Sent; }

    static RecoveryResult success(int status);
    static RecoveryResult noConnection(const QString& host);
    static RecoveryResult certificateNotTrusted(const QStringList& problems);
    static RecoveryResult errorStatus(int status, const QString& statusText);
    static RecoveryResult timedOut(int seconds);
    static RecoveryResult invalidHost(const QString& hostSetting);
    static RecoveryResult failed(const QString& what);
};
