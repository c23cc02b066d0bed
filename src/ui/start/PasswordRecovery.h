#pragma once

#include "net/RecoveryRequest.h"

#include <QObject>
#include <QString>
#include <optional>

struct AppServices;
class Context;
struct RecoveryResult;

// "Email me my Password": sends the stored user name, password and e-mail address to the
// recovery service and tells the user how the request ended once the service has answered. The
// window is never blocked meanwhile; the inactivity lock keeps running.
class PasswordRecovery : public QObject {
    Q_OBJECT
  public:
    PasswordRecovery(Context& context, AppServices& services, QObject* parent);

    // Reads the account, checks the connection and starts the request. Nothing is sent without
    // an account row, without a connection, or while an earlier request is still under way.
    void request();
    bool isWaiting() const { return waiting_; }

    // Asks the machine whether it has an Internet connection; IsConnected() holds the answer.
    void ActiveConnectionCheck();
    bool IsConnected() const { return isConnected_; }

  private:
    std::optional<RecoveryRequest> storedRequest() const;
    void listenToSender();
    void answered(const RecoveryResult& result);

    Context& context_;
    AppServices& services_;
    QString email_; // the address the confirmation names
    bool waiting_ = false;
    bool listening_ = false;
    bool isConnected_ = false;
};
