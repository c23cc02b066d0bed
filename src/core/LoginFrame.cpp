#include "LoginFrame.h"

#include "App.h"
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

    auto* nameLabel = new QLabel(QStringLiteral("UserID:"), this);
    nameLabel->setGeometry(Twips::rect(240, 600, 1815, 255));
    txtLoginName = new QLineEdit(this);
    txtLoginName->setObjectName(QStringLiteral("txtLoginName"));
    txtLoginName->setGeometry(Twips::rect(240, 870, 1815, 330));
    nameLabel->setBuddy(txtLoginName);

    auto* passLabel = new QLabel(QStringLiteral("Password:"), this);
    passLabel->setGeometry(Twips::rect(240, 1380, 1815, 255));
    txtLoginPass = new QLineEdit(this);
    txtLoginPass->setObjectName(QStringLiteral("txtLoginPass"));
    txtLoginPass->setGeometry(Twips::rect(240, 1650, 1815, 330));
    txtLoginPass->setEchoMode(QLineEdit::Password);
    passLabel->setBuddy(txtLoginPass);

    cmdLogin = new QPushButton(QStringLiteral("Login"), this);
    cmdLogin->setObjectName(QStringLiteral("cmdLogin"));
    cmdLogin->setGeometry(Twips::rect(240, 2280, 1815, 495));
    cmdLogin->setDefault(true);
    connect(cmdLogin, &QPushButton::clicked, this, &LoginFrame::cmdLogin_Click);
    connect(txtLoginPass, &QLineEdit::returnPressed, this, &LoginFrame::cmdLogin_Click);

    Command13 = new QPushButton(QStringLiteral("Email me my Password"), this);
    Command13->setObjectName(QStringLiteral("Command13"));
    Command13->setGeometry(Twips::rect(120, 3600, 2055, 495));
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
