/*
 * Sends one recovery request at a time and reports its outcome through finished(). send() starts
 * the GET and the deadline; the reply's end, the deadline and an unusable host all lead to
 * finish(), which frees the sender for the next request. m_reply is set only while a reply is
 * awaited, whereas m_busy also covers the wait for an invalid host to be reported.
 */
#include "net/HttpsRecoverySender.h"

#include "net/RecoveryAddress.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>
#include <algorithm>

HttpsRecoverySender::HttpsRecoverySender(QString recoveryHost, QObject* parent)
    : RecoverySender(parent), m_host(std::move(recoveryHost).trimmed()),
      m_manager(new QNetworkAccessManager(this)), m_deadline(new QTimer(this)),
      m_ssl(QSslConfiguration::defaultConfiguration()) {
    m_ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_deadline->setSingleShot(true);
    m_deadline->setInterval(DefaultTimeout);
    connect(m_deadline, &QTimer::timeout, this, &HttpsRecoverySender::onDeadline);
}

HttpsRecoverySender::~HttpsRecoverySender() {
    // Going away with a request under way: drop it quietly, nobody is left to tell.
    if (m_reply) {
        // abort() emits finished() at once, so the connection must be cut first, or
        // onReplyFinished() would run on an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void HttpsRecoverySender::setTimeout(std::chrono::milliseconds timeout) {
    m_deadline->setInterval(timeout);
}

void HttpsRecoverySender::setSslConfiguration(const QSslConfiguration& configuration) {
    // Replaces the whole configuration, and with it the verify mode, which is therefore set again.
    // A request already sent keeps the settings it was given.
    m_ssl = configuration;
    m_ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
}

RecoverySender::Start HttpsRecoverySender::send(const RecoveryRequest& request) {
    if (m_busy)
        return Start::Busy;
    m_busy = true;
    const auto url = RecoveryAddress::build(m_host, request);
    // m_busy stays true until the queued call runs, so another send() meanwhile gets Busy. With
    // this as its context, the call is dropped if the sender is destroyed first.
    if (!url) {
        // Told like every other outcome: after send() has returned.
        QTimer::singleShot(0, this, [this] { finish(RecoveryResult::invalidHost(m_host)); });
        return Start::Started;
    }
    QNetworkRequest get(*url);
    get.setSslConfiguration(m_ssl);
    // Follows redirects, but not from https to http.
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::NoLessSafeRedirectPolicy);
    // Left over from the request before; a stale true would turn the next answer into a timeout.
    m_timedOut = false;
    m_sslProblems.clear();
    m_reply = m_manager->get(get);
    // Only collected to name them: the errors are never ignored, so the handshake fails.
    connect(m_reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        for (const QSslError& error : errors)
            m_sslProblems.append(error.errorString() + QLatin1Char('.'));
    });
    connect(m_reply, &QNetworkReply::finished, this, &HttpsRecoverySender::onReplyFinished);
    m_deadline->start();
    return Start::Started;
}

bool HttpsRecoverySender::isBusy() const {
    return m_busy;
}

void HttpsRecoverySender::onDeadline() {
    if (!m_reply)
        return;
    // Set before abort(), which runs onReplyFinished() before it returns.
    m_timedOut = true;
    m_reply->abort(); // finishes the reply, which reports the timeout
}

void HttpsRecoverySender::onReplyFinished() {
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    // Cleared first, so that a slot of finished() may call send() again and have its new reply
    // stored here without harm.
    m_reply = nullptr;
    m_deadline->stop();
    // The reply is still emitting its signal, so it may not be deleted directly; it stays readable
    // for resultOf() below.
    reply->deleteLater();
    finish(resultOf(*reply));
}

RecoveryResult HttpsRecoverySender::resultOf(const QNetworkReply& reply) const {
    // Asked first, because an aborted reply may already carry a status if its headers arrived
    // before the deadline.
    if (m_timedOut)
        return RecoveryResult::timedOut(timeoutSeconds());
    // 0 when no HTTP answer came. The status goes before error(), since Qt also sets an error for
    // answers such as 404, and these should be told by their status.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 200 && status < 300)
        return RecoveryResult::success(status);
    if (status > 0) {
        const QString text =
            reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
        return RecoveryResult::errorStatus(status, text);
    }
    return resultOfFailure(reply);
}

// The reply's own errorString() is never used: it quotes the request address, which carries
// the password.
RecoveryResult HttpsRecoverySender::resultOfFailure(const QNetworkReply& reply) const {
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return RecoveryResult::noConnection(m_host);
    case QNetworkReply::SslHandshakeFailedError:
        // Without collected problems the handshake failed for another reason than the certificate,
        // so the certificate is not blamed.
        if (!m_sslProblems.isEmpty())
            return RecoveryResult::certificateNotTrusted(m_sslProblems);
        return RecoveryResult::failed(QStringLiteral("no secure connection could be set up"));
    case QNetworkReply::TimeoutError:
        return RecoveryResult::timedOut(timeoutSeconds());
    case QNetworkReply::RemoteHostClosedError:
        return RecoveryResult::failed(QStringLiteral("the service closed the connection"));
    // Gives the number alone, which still tells the cases apart.
    default:
        return RecoveryResult::failed(
            QStringLiteral("network error %1").arg(static_cast<int>(reply.error())));
    }
}

void HttpsRecoverySender::finish(const RecoveryResult& result) {
    // Cleared before the signal, so a slot can start the next request straight away.
    m_busy = false;
    emit finished(result);
}

int HttpsRecoverySender::timeoutSeconds() const {
    // Rounds up to whole seconds and never shows 0: 30000 ms gives 30, 1500 ms gives 2, and 0 ms
    // gives 1.
    return std::max(1, (m_deadline->interval() + 999) / 1000);
}
