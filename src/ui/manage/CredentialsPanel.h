#pragma once

#include "ui/widgets/MessageBox.h"

#include <QGroupBox>
#include <QPointer>
#include <optional>

class Context;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RevealButton;
class SealPasswordDialog;
class StrengthLine;

// "UserName and Password Control": the stored user name, password and e-mail address, read-only
// until the check box makes them editable, and saved again with the password under a new key.
class CredentialsPanel : public QGroupBox {
    Q_OBJECT
  public:
    CredentialsPanel(Context& context, QWidget* parent);

    QCheckBox* chkChangeUserPass;
    QLineEdit* Text1;
    QLineEdit* Text2;
    // Under the password box: how hard the password shown is to guess.
    StrengthLine* lblProfilePasswordStrength;
    QLineEdit* Text7;
    QLabel* lblConfirmNewPass;
    QLineEdit* Text3;
    // Beside the password box: shows the password and its confirmation in the clear (Ctrl+H in
    // either box).
    RevealButton* cmdRevealProfilePassword;
    // Beside the password box while editing: a proposed password fills it and the confirmation.
    QPushButton* cmdGenerateNewPassword;
    QPushButton* Command11;
    QPushButton* Command12;
    // Shown in both states: whether the data file is sealed with the login password.
    QCheckBox* chkSealDataFile;

    // Fills the boxes from the account row and empties the confirmation. When the row cannot
    // be read the boxes are emptied, the user is told, and the result is false.
    bool showStored();

    // At the lock of a sealed data file: the boxes are emptied, the passwords in them wiped.
    void forget();

  public slots:
    void chkChangeUserPass_Click();
    void Command11_Click();
    void Command12_Click();
    void cmdGenerateNewPassword_Click();
    void chkSealDataFile_Click();

  private:
    void createBoxes();
    void createButtons();
    void leaveEditing();
    void emptyBoxes();
    std::optional<MessageBox::AboutBox> validationMessage() const;
    bool changeSeal(bool seal, const QString& password);
    // At the lock: the question of the seal goes unanswered and its typed password is wiped.
    void closeSealDialog();
    void showSealState();

    Context& context_;
    qint64 accountId_ = 0; // the row the boxes were filled from, which a save rewrites
    QPointer<SealPasswordDialog> sealDialog_;
    // The password as stored: a weak one is warned about only when it is new.
    QString storedPassword_;
};
