#include "net/SystemConnectionProbe.h"

SystemConnectionProbe::SystemConnectionProbe()
    : SystemConnectionProbe(&SystemConnectionProbe::machineReachability,
                            &InterfaceCheck::machineInterfaces) {}

SystemConnectionProbe::SystemConnectionProbe(ReachabilitySource reachability,
                                             InterfaceSource interfaces)
    : m_reachability(std::move(reachability)), m_interfaces(std::move(interfaces)) {}

bool SystemConnectionProbe::isConnected() {
    if (const auto verdict = verdictOf(m_reachability()))
        return *verdict;
    return InterfaceCheck::hasUsableInterface(m_interfaces());
}

// Online is the plain case. Site (a network beyond the local link, but the system's own check of
// the wider Internet failed or is behind a portal) also counts as connected: the recovery host
// may well be reachable from there, for instance through a company network that blocks the
// system's check, and if it is not the request itself fails with a clear reason. Local and
// Disconnected mean the request cannot leave the machine. Unknown says nothing, so the
// interfaces decide.
std::optional<bool> SystemConnectionProbe::verdictOf(Reachability reachability) {
    switch (reachability) {
    case Reachability::Online:
    case Reachability::Site:
        return true;
    case Reachability::Local:
    case Reachability::Disconnected:
        return false;
    case Reachability::Unknown:
        break;
    }
    return std::nullopt;
}

SystemConnectionProbe::Reachability SystemConnectionProbe::machineReachability() {
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return Reachability::Unknown;
    return QNetworkInformation::instance()->reachability();
}
