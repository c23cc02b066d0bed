#pragma once

#include <QGroupBox>
#include <optional>

class Form4;
class QLineEdit;
class QPushButton;

// The second first-run screen: the user creates the security profile (user name, password,
// e-mail address), which becomes the account row.
class UserSetUpFrame : public QGroupBox {
    Q_OBJECT
  public:
    UserSetUpFrame(Form4& form, QWidget* parent);

    QGroupBox* frameSetUserProfile;
    QLineEdit* txtSetUserName;
    QLineEdit* txtSetUserPass;
    QLineEdit* txtSetUserConfirmPass;
    QLineEdit* txtEmail;
    QPushButton* cmdSetUserCancel;
    QPushButton* cmdSetUserSave;

  public slots:
    void cmdSetUserSave_Click();
    void cmdSetUserCancel_Click();

  private:
    std::optional<QString> validationMessage() const;

    Form4& form_;
};
