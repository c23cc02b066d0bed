#include "ui/start/PasswordRecovery.h"

#include "data/db/DbError.h"
#include "net/RecoveryResult.h"
#include "net/RecoverySender.h"
#include "ui/start/AppServices.h"
#include "ui/widgets/MessageBox.h"
#include "ui/window/Context.h"

namespace {

const QString Emailed = QStringLiteral("Your Username and Password were emailed to ");
const QString NotConnected = QStringLiteral("You are not connected to the internet. Please "
                                            "connect to the internet to complete this function.");
const QString Failed = QStringLiteral("The request to email your Username and Password failed. "
                                      "Nothing was emailed.\n\n%1");
const QString UnderWay = QStringLiteral("Your Username and Password are already being sent. "
                                        "Please wait for the answer of the recovery service.");
const QString NoAccount = QStringLiteral("No security profile has been created yet, so there is "
                                         "no password to email. Nothing was sent.");
const QString Unreadable = QStringLiteral("The stored password cannot be read from the data "
                                          "file. Nothing was sent.");
const QString Confirm = QStringLiteral("Your user name and password will be sent to the recovery "
                                       "service at %1, which emails them to you. Send them now?");
const QString SealedVault =
    QStringLiteral("Your vault is sealed with your password, so it cannot be recovered by "
                   "e-mail: Cofferly cannot read a password it was not given. Nothing was sent.");
const QString ReadFailed = QStringLiteral("The data file could not be read. Nothing was sent."
                                          "\n\n%1 (error %2)");

} // namespace

PasswordRecovery::PasswordRecovery(Context& context, AppServices& services, QObject* parent)
    : QObject(parent), context_(context), services_(services) {}

// After the user's Yes the account is read first and the connection checked after it, as the
// handler has always done; neither the login boxes nor the inactivity count are touched. A
// sealed data file keeps the password only as its key, which nothing can read back.
void PasswordRecovery::request() {
    if (context_.isSealed()) {
        MessageBox::show(SealedVault);
        return;
    }
    if (waiting_) {
        MessageBox::show(UnderWay);
        return;
    }
    if (!confirmed())
        return;
    const std::optional<RecoveryRequest> stored = storedRequest();
    if (!stored)
        return;
    ActiveConnectionCheck();
    if (!IsConnected()) {
        MessageBox::show(NotConnected);
        return;
    }
    listenToSender();
    if (services_.sender().send(*stored) == RecoverySender::Start::Busy) {
        MessageBox::show(UnderWay);
        return;
    }
    email_ = stored->email;
    waiting_ = true;
}

// Nothing leaves the machine on one stray key: the question names where the secrets would go
// and starts on No.
bool PasswordRecovery::confirmed() const {
    return MessageBox::choose(Confirm.arg(services_.settings.recoveryHost.trimmed()),
                              {{QMessageBox::Yes, {}}, {QMessageBox::No, {}}}, QMessageBox::No,
                              QMessageBox::No) == QMessageBox::Yes;
}

void PasswordRecovery::ActiveConnectionCheck() {
    isConnected_ = services_.probe().isConnected();
}

std::optional<RecoveryRequest> PasswordRecovery::storedRequest() const {
    std::optional<AccountStore::Account> account;
    try {
        account = context_.accounts().recoveryAccount();
    } catch (const DbError& error) {
        MessageBox::show(ReadFailed.arg(error.description()).arg(error.number()));
        return std::nullopt;
    } catch (const std::exception&) {
        MessageBox::show(Unreadable);
        return std::nullopt;
    }
    if (!account) {
        MessageBox::show(NoAccount);
        return std::nullopt;
    }
    if (!account->password) {
        MessageBox::show(Unreadable);
        return std::nullopt;
    }
    return RecoveryRequest{account->userName, *account->password, account->email};
}

// The sender is made at first use (a test puts its own in place before that).
void PasswordRecovery::listenToSender() {
    if (listening_)
        return;
    connect(&services_.sender(), &RecoverySender::finished, this, &PasswordRecovery::answered);
    listening_ = true;
}

void PasswordRecovery::answered(const RecoveryResult& result) {
    if (!waiting_)
        return;
    waiting_ = false;
    if (result.sent())
        MessageBox::show(Emailed + email_);
    else
        MessageBox::show(Failed.arg(result.reason));
}
