#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the login password before the data file is sealed with it, or unsealed. Sealing is
// explained first, above all that a forgotten password cannot be recovered by anyone.
class SealPasswordDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Purpose { Seal, Unseal };
    // Given the typed password on OK; true when the work is done, which closes the dialog. False
    // keeps it open with the password as typed, to be corrected or cancelled.
    using Act = std::function<bool(const QString& password)>;

    SealPasswordDialog(Purpose purpose, Act act, QWidget* parent);

    // Opens the dialog over the parent's window.
    static SealPasswordDialog* ask(Purpose purpose, QWidget* parent, Act act);

    QLabel* lblSealExplanation;
    QLineEdit* txtSealPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // However the dialog closes, the typed password is wiped.
    void done(int result) override;

  public slots:
    void cmdOK_Click();

  private:
    Act act_;
};
