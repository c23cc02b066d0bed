#pragma once

#include "net/RecoverySender.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QStringList>
#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Sends the recovery request as an HTTPS GET to the recovery host and waits, without blocking,
// for the service's answer: finished() tells success only for a 2xx status. The peer's
// certificate is always verified; certificate problems end the request before anything is sent.
// The answer's body is not read, and nothing of the request is written anywhere.
class HttpsRecoverySender : public RecoverySender {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds DefaultTimeout{30000};

    // recoveryHost: the setting, "host" or "host:port".
    explicit HttpsRecoverySender(QString recoveryHost, QObject* parent = nullptr);
    ~HttpsRecoverySender() override;

    // How long the whole request may take before it is abandoned as timed out.
    void setTimeout(std::chrono::milliseconds timeout);
    // The TLS settings for the request (the system's by default); a test trusts its own
    // certificate authority here. Peer verification is switched on whatever is passed.
    void setSslConfiguration(const QSslConfiguration& configuration);

    Start send(const RecoveryRequest& request) override;
    bool isBusy() const override;

  private:
    void onDeadline();
    void onReplyFinished();
    RecoveryResult resultOf(const QNetworkReply& reply) const;
    RecoveryResult resultOfFailure(const QNetworkReply& reply) const;
    void finish(const RecoveryResult& result);
    int timeoutSeconds() const;

    QString m_host;
    QNetworkAccessManager* m_manager;
    QTimer* m_deadline;
    QSslConfiguration m_ssl;
    QPointer<QNetworkReply> m_reply;
    QStringList m_sslProblems;
    bool m_busy = false;
    bool m_timedOut = false;
};
