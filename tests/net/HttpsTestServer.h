#pragma once

#include "TestCertificates.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslServer>

class QSslSocket;
class QTcpSocket;

// One request line as the server decrypted it.
struct ReceivedRequest {
    QByteArray method;
    QByteArray path;
    QByteArray query; // as sent, still percent-encoded
};

// An HTTPS server on 127.0.0.1 that records every request and answers with a chosen status
// and an empty body, at once or when released.
class HttpsTestServer : public QObject {
    Q_OBJECT

  public:
    explicit HttpsTestServer(const TestCertificates& identity, QObject* parent = nullptr);

    bool listen();
    QString hostSetting() const; // "127.0.0.1:<port>"

    void setStatus(int status) { m_status = status; }
    void setHolding(bool holding) { m_holding = holding; }
    void releaseHeld();

    const QList<ReceivedRequest>& requests() const { return m_requests; }
    // Every byte that arrived in plain text after decryption, on any connection.
    const QByteArray& decrypted() const { return m_decrypted; }
    int handshakesStarted() const { return m_handshakesStarted; }

  private:
    void takeConnections();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket);

    QSslServer m_server;
    int m_status = 200;
    bool m_holding = false;
    QList<ReceivedRequest> m_requests;
    QByteArray m_decrypted;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QList<QTcpSocket*> m_held;
    int m_handshakesStarted = 0;
};
