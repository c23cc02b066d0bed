#pragma once

#include <QGroupBox>

struct AppServices;
class Context;
class PasswordRecovery;
class QLineEdit;
class QPushButton;

// The login screen: a frame over the section buttons that only a correct user name and password
// take away.
class LoginFrame : public QGroupBox {
    Q_OBJECT
  public:
    LoginFrame(Context& context, AppServices& services, QWidget* parent);

    QLineEdit* txtLoginName;
    QLineEdit* txtLoginPass;
    QPushButton* cmdLogin;
    QPushButton* Command13;

  signals:
    // The frame has gone; the window starts the splash and the inactivity count.
    void loggedIn();
    // The message has been shown and both boxes emptied; the window counts again.
    void loginRefused();

  public slots:
    void cmdLogin_Click();
    void Command13_Click();

  private:
    bool openSealedFile();
    void closeAgain(bool opened);
    void loginSucceeded();
    void loginFailed();

    Context& context_;
    PasswordRecovery* recovery_;
};
