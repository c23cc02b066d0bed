#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>

// A server on 127.0.0.1 that records the raw bytes it receives and never answers: it shows
// what a request would put on the wire before any TLS handshake completes.
class RawTcpRecorder : public QObject {
    Q_OBJECT

  public:
    explicit RawTcpRecorder(QObject* parent = nullptr);

    bool listen();
    QString hostSetting() const; // "127.0.0.1:<port>"
    const QByteArray& received() const { return m_received; }

  private:
    QTcpServer m_server;
    QByteArray m_received;
};
