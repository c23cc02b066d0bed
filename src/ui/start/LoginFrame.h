#pragma once

#include <QGroupBox>

class Form4;
class PasswordRecovery;
class QLineEdit;
class QPushButton;

// The login screen: a frame over the section buttons that only a correct user name and password
// take away.
class LoginFrame : public QGroupBox {
    Q_OBJECT
  public:
    LoginFrame(Form4& form, QWidget* parent);

    QLineEdit* txtLoginName;
    QLineEdit* txtLoginPass;
    QPushButton* cmdLogin;
    QPushButton* Command13;

  public slots:
    void cmdLogin_Click();
    void Command13_Click();

  private:
    void loginSucceeded();
    void loginFailed();

    Form4& form_;
    PasswordRecovery* recovery_;
};
