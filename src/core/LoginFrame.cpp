#include "LoginFrame.h"

#include "App.h"
#include "Controls.h"
#include "DbError.h"
#include "Form4.h"
#include "MessageBox.h"
#include "Recordset.h"
#include "SplashFrame.h"
#include "Twips.h"
#include "cipher/CodePage.h"
#include "cipher/basBlowfish.h"
#include "cipher/basBlowfishFns.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

namespace {
const QString LoginIncorrect = QStringLiteral("Login Incorrect!");
}

LoginFrame::LoginFrame(Form4& form, QWidget* parent)
    : QGroupBox(QStringLiteral("Login"), parent), form_(form) {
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
    txtLoginPass->setEchoMode(QLineEdit::Password);

    cmdLogin = Controls::button(QStringLiteral("cmdLogin"), QStringLiteral("Login"),
                                Twips::rect(240, 2280, 1815, 495), this);
    cmdLogin->setDefault(true);
    connect(cmdLogin, &QPushButton::clicked, this, &LoginFrame::cmdLogin_Click);
    connect(txtLoginPass, &QLineEdit::returnPressed, this, &LoginFrame::cmdLogin_Click);

    Command13 =
        Controls::button(QStringLiteral("Command13"), QStringLiteral("Email me my Password"),
                         Twips::rect(120, 3600, 2055, 495), this);
}

// The user name is a bound parameter and matches without regard to letter case; the password
// must match exactly. A name that matches no row, or a stored password that cannot be read,
// fails here with an exception. A stored key the cipher refuses is such a failure too: the
// password would otherwise be read under whatever key was set before.
bool LoginFrame::passwordMatches() {
    Recordset logon(form_.app().dbConnection,
                    QStringLiteral("SELECT * FROM tblLogonInfo WHERE z_uid = ?"),
                    {txtLoginName->text()});
    if (!BlowfishSetKey(logon.bytes(QStringLiteral("z_key_combo"))))
        throw std::invalid_argument("unusable key");
    const QString stored = DecryptText(logon.text(QStringLiteral("z_combo")), form_.app().codePage);
    return txtLoginPass->text() == stored;
}

void LoginFrame::cmdLogin_Click() {
    bool matches = false;
    try {
        matches = passwordMatches();
    } catch (const std::exception&) {
        MessageBox::show(LoginIncorrect);
        return;
    }
    if (matches)
        loginSucceeded();
    else
        loginFailed();
}

void LoginFrame::loginSucceeded() {
    hide();
    setEnabled(false);
    form_.enableTimer2();
    form_.Timer4->start();
    form_.lblSplash->setTitle(QString());
}

void LoginFrame::loginFailed() {
    MessageBox::show(LoginIncorrect);
    txtLoginName->clear();
    txtLoginPass->clear();
    form_.lblSplash->setTitle(QString());
    form_.Timer4->start();
}
