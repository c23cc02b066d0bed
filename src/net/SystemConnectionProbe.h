#pragma once

#include "net/ConnectionProbe.h"
#include "net/InterfaceCheck.h"

#include <QNetworkInformation>
#include <functional>
#include <optional>

// The machine's answer to "is there an Internet connection": the system's network information
// service where one is available, otherwise the state of the network interfaces.
class SystemConnectionProbe : public ConnectionProbe {
  public:
    using Reachability = QNetworkInformation::Reachability;
    using ReachabilitySource = std::function<Reachability()>;
    using InterfaceSource = std::function<QList<InterfaceFacts>()>;

    // Asks this machine.
    SystemConnectionProbe();
    // Asks the given sources instead, so the decision can be checked without the machine.
    SystemConnectionProbe(ReachabilitySource reachability, InterfaceSource interfaces);

    bool isConnected() override;

    // What a reachability report means for the recovery request; no value when the report
    // cannot tell and the interfaces must decide.
    static std::optional<bool> verdictOf(Reachability reachability);

    // The reachability that the system's network information service reports, Unknown when
    // no backend of that service loads here.
    static Reachability machineReachability();

  private:
    ReachabilitySource m_reachability;
    InterfaceSource m_interfaces;
};
