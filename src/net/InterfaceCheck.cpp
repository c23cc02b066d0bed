/*
 * Decides from a list of interface facts whether the machine could reach a network.
 * machineInterfaces() gathers the facts and hasUsableInterface() judges them; nothing is sent, so
 * a yes does not prove a connection.
 */
#include "net/InterfaceCheck.h"

#include <algorithm>

namespace {

bool reachesBeyondLink(const QHostAddress& address) {
    return !address.isNull() && !address.isLoopback() && !address.isLinkLocal() &&
           address != QHostAddress::AnyIPv4 && address != QHostAddress::AnyIPv6;
}

bool isUsable(const InterfaceFacts& facts) {
    // Both flags are needed, as an interface can be switched on without a cable or link.
    const auto needed = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
    if ((facts.flags & needed) != needed || facts.flags.testFlag(QNetworkInterface::IsLoopBack))
        return false;
    // One good address is enough; an interface without addresses is not usable.
    return std::any_of(facts.addresses.cbegin(), facts.addresses.cend(), reachesBeyondLink);
}

} // namespace

namespace InterfaceCheck {

bool hasUsableInterface(const QList<InterfaceFacts>& interfaces) {
    // An empty list gives false.
    return std::any_of(interfaces.cbegin(), interfaces.cend(), isUsable);
}

QList<InterfaceFacts> machineInterfaces() {
    QList<InterfaceFacts> result;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        // The addresses start empty and are filled below; the netmask and broadcast address of
        // each entry are left behind.
        InterfaceFacts facts{interface.name(), interface.flags(), {}};
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries)
            facts.addresses.append(entry.ip());
        result.append(facts);
    }
    return result;
}

} // namespace InterfaceCheck
