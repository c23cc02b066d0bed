#pragma once

#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QString>

// What the fallback connectivity check needs to know of one network interface. Kept apart from
// QNetworkInterface (which cannot be made up) so the decision can be checked against any list.
struct InterfaceFacts {
    QString name;
    QNetworkInterface::InterfaceFlags flags;
    QList<QHostAddress> addresses;
};

namespace InterfaceCheck {

// True when some interface is up and running, is not the loopback, and holds an address that
// can reach beyond the link (not loopback, not link-local, not unspecified).
bool hasUsableInterface(const QList<InterfaceFacts>& interfaces);

// The interfaces of this machine, as the fallback sees them.
QList<InterfaceFacts> machineInterfaces();

} // namespace InterfaceCheck
