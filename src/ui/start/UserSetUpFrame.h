#pragma once

#include "ui/widgets/MessageBox.h"

#include <QGroupBox>
#include <optional>

class Context;
class QLineEdit;
class QPushButton;
class StrengthLine;

// The second first-run screen: the user creates the security profile (user name, password,
// e-mail address), which becomes the account row.
class UserSetUpFrame : public QGroupBox {
    Q_OBJECT
  public:
    UserSetUpFrame(Context& context, QWidget* parent);

    QGroupBox* frameSetUserProfile;
    QLineEdit* txtSetUserName;
    QLineEdit* txtSetUserPass;
    StrengthLine* lblSetUserPassStrength;
    QLineEdit* txtSetUserConfirmPass;
    QLineEdit* txtEmail;
    QPushButton* cmdSetUserCancel;
    QPushButton* cmdSetUserSave;

  signals:
    // The profile is stored, the lists reloaded and the frame has gone; the login comes next.
    void profileCreated();

  public slots:
    void cmdSetUserSave_Click();
    void cmdSetUserCancel_Click();

  private:
    std::optional<MessageBox::AboutBox> validationMessage() const;

    Context& context_;
};
