#include "ui/start/LoginFrame.h"

#include "data/db/DbConnection.h"
#include "data/db/DbError.h"
#include "ui/start/PasswordRecovery.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/WaitCursor.h"
#include "ui/window/Context.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString LoginIncorrect = QStringLiteral("Login Incorrect!");
}

LoginFrame::LoginFrame(Context& context, AppServices& services, QWidget* parent)
    : QGroupBox(QStringLiteral("Login"), parent), context_(context) {
    setObjectName(QStringLiteral("frameLogin"));
    setGeometry(Twips::rect(120, 0, 2295, 4450));
    setAutoFillBackground(true); // it hides the section buttons beneath it

    txtLoginName =
        Controls::lineEdit(QStringLiteral("txtLoginName"), Twips::rect(240, 870, 1815, 330), this);
    Controls::label(QStringLiteral("UserID:"), Twips::rect(240, 600, 1815, 255), this)
        ->setBuddy(txtLoginName);
    txtLoginPass =
        Controls::lineEdit(QStringLiteral("txtLoginPass"), Twips::rect(240, 1650, 1815, 330), this);
    Controls::label(QStringLiteral("Password:"), Twips::rect(240, 1380, 1815, 255), this)
        ->setBuddy(txtLoginPass);
    Controls::maskWithAsterisks(txtLoginPass);

    cmdLogin = Controls::button(QStringLiteral("cmdLogin"), QStringLiteral("Login"),
                                Twips::rect(240, 2280, 1815, 495), this);
    cmdLogin->setDefault(true);
    connect(cmdLogin, &QPushButton::clicked, this, &LoginFrame::cmdLogin_Click);
    connect(txtLoginPass, &QLineEdit::returnPressed, this, &LoginFrame::cmdLogin_Click);
    // Enter after the user name goes on to the password while that is still empty; a login
    // without it could only fail and empty both boxes.
    connect(txtLoginName, &QLineEdit::returnPressed, this, [this] {
        if (txtLoginPass->text().isEmpty())
            txtLoginPass->setFocus(Qt::TabFocusReason);
        else
            cmdLogin_Click();
    });

    Command13 =
        Controls::button(QStringLiteral("Command13"), QStringLiteral("Email me my Password"),
                         Twips::rect(120, 3600, 2055, 495), this);
    Command13->setToolTip(
        QStringLiteral("Sends your password to the e-mail address of your security profile"));
    recovery_ = new PasswordRecovery(context_, services, this);
    connect(Command13, &QPushButton::clicked, this, &LoginFrame::Command13_Click);
}

void LoginFrame::Command13_Click() {
    recovery_->request();
}

// A user name that matches no row, a wrong password and a stored password that cannot be read
// all end in the same message; a data file held by another program is said as such. A sealed
// data file is closed until a login opens it with the typed password, and is closed again when
// the login fails.
void LoginFrame::cmdLogin_Click() {
    const bool opening = !context_.db().isOpen() && context_.isSealed();
    if (opening && !openSealedFile())
        return;
    bool matches = false;
    try {
        matches = context_.accounts().passwordMatches(txtLoginName->text(), txtLoginPass->text());
    } catch (const DbError& error) {
        closeAgain(opening);
        if (error.isBusy())
            context_.reportFailure(error);
        else
            MessageBox::show(LoginIncorrect);
        return;
    } catch (const std::exception&) {
        closeAgain(opening);
        MessageBox::show(LoginIncorrect);
        return;
    }
    if (matches) {
        loginSucceeded();
        return;
    }
    closeAgain(opening);
    loginFailed();
}

// The key is derived from the typed password whether it is right or wrong, so a guess costs
// as much as the right answer; a password that does not open the file is a wrong password.
bool LoginFrame::openSealedFile() {
    try {
        const WaitCursor waiting;
        context_.openSealed(txtLoginPass->text());
        return true;
    } catch (const DbError& error) {
        if (error.isWrongKey())
            loginFailed();
        else
            context_.reportFailure(error);
    }
    return false;
}

void LoginFrame::closeAgain(bool opened) {
    if (opened)
        context_.closeSealed();
}

void LoginFrame::loginSucceeded() {
    Controls::wipe(txtLoginPass);
    hide();
    setEnabled(false);
    emit loggedIn();
}

void LoginFrame::loginFailed() {
    MessageBox::show(LoginIncorrect);
    txtLoginName->clear();
    Controls::wipe(txtLoginPass);
    emit loginRefused();
}
