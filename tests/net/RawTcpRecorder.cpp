/*
 * Accepts TCP connections on a free loopback port and appends their bytes to one buffer in order
 * of arrival, writing nothing back. listen must come before hostSetting, because it picks the
 * port.
 */
#include "RawTcpRecorder.h"

#include <QTcpSocket>

RawTcpRecorder::RawTcpRecorder(QObject* parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this,
                    [this, socket] { m_received += socket->readAll(); });
        }
    });
}

bool RawTcpRecorder::listen() {
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString RawTcpRecorder::hostSetting() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort());
}
