#pragma once

// Asks whether this machine has a connection to the Internet, before the password recovery
// request is sent. A replaceable object, so the login frame can be driven without the real
// network.
class ConnectionProbe {
  public:
    virtual ~ConnectionProbe() = default;
    virtual bool isConnected() = 0;
};
