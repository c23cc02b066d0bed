#pragma once

#include "net/RecoveryRequest.h"

#include <QObject>
#include <QString>
#include <optional>

class Form4;
struct RecoveryResult;

// "Email me my Password": sends the stored user name, password and e-mail address to the
// recovery service and tells the user how the request ended once the service has answered. The
// window is never blocked meanwhile; the inactivity lock keeps running.
class PasswordRecovery : public QObject {
    Q_OBJECT
  public:
    PasswordRecovery(Form4& form, QObject* parent);

    // Reads the account, checks the connection and starts the request. Nothing is sent without
    // an account row, without a connection, or while an earlier request is still under way.
    void request();
    bool isWaiting() const { return waiting_; }

  private:
    std::optional<RecoveryRequest> storedRequest() const;
    void listenToSender();
    void answered(const RecoveryResult& result);

    Form4& form_;
    QString email_; // the address the confirmation names
    bool waiting_ = false;
    bool listening_ = false;
};
