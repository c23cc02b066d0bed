/*
 * Accepts TLS connections on the loopback address, gathers the decrypted bytes of each socket
 * until the headers end, and records the request line. A connection goes from takeConnections to
 * readFrom, and then to answer or, while holding, into m_held until releaseHeld. It runs on
 * signals, so the event loop must turn before a request shows up. listen must come before
 * hostSetting, because it picks the port.
 */
#include "HttpsTestServer.h"

#include <QSslConfiguration>
#include <QSslSocket>

HttpsTestServer::HttpsTestServer(const TestCertificates& identity, QObject* parent)
    : QObject(parent) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain({identity.server, identity.authority});
    configuration.setPrivateKey(identity.serverKey);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // clients bring no certificate
    m_server.setSslConfiguration(configuration);
    connect(&m_server, &QSslServer::startedEncryptionHandshake, this,
            [this] { ++m_handshakesStarted; });
    connect(&m_server, &QSslServer::pendingConnectionAvailable, this,
            &HttpsTestServer::takeConnections);
}

bool HttpsTestServer::listen() {
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString HttpsTestServer::hostSetting() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort());
}

void HttpsTestServer::releaseHeld() {
    m_holding = false;
    // Empties the list before answering, so a second call finds nothing to answer again.
    const auto held = std::exchange(m_held, {});
    for (QTcpSocket* socket : held)
        answer(socket);
}

void HttpsTestServer::takeConnections() {
    while (m_server.hasPendingConnections()) {
        QTcpSocket* socket = m_server.nextPendingConnection();
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // Bytes that arrived before the connect above may raise no new readyRead, so they are read
        // here.
        readFrom(socket);
    }
}

void HttpsTestServer::readFrom(QTcpSocket* socket) {
    const QByteArray data = socket->readAll();
    m_decrypted += data;
    QByteArray& buffer = m_pending[socket];
    buffer += data;
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    // Headers may come in pieces; the buffer keeps them until the blank line arrives.
    if (end < 0)
        return;
    const QList<QByteArray> line = buffer.left(buffer.indexOf("\r\n")).split(' ');
    buffer.remove(0, end + 4);
    const QByteArray target = line.value(1);
    const qsizetype mark = target.indexOf('?');
    // "GET /a?b=1 HTTP/1.1" is recorded as GET, /a and b=1.
    m_requests.append({line.value(0), mark < 0 ? target : target.left(mark),
                       mark < 0 ? QByteArray() : target.mid(mark + 1)});
    if (m_holding)
        m_held.append(socket);
    else
        answer(socket);
}

void HttpsTestServer::answer(QTcpSocket* socket) {
    socket->write(QByteArray("HTTP/1.1 ") + QByteArray::number(m_status) +
                  " Test\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
}
