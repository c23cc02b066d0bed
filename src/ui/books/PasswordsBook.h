#pragma once

#include "ui/books/BookSection.h"

class ClipboardNote;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class RevealButton;
class StrengthLine;

// The passwords book: title or web address, user name, password and comment. The user name and
// the password are stored encrypted, each under its own key, and can be copied to the clipboard
// from the copy buffers that the last view filled.
class PasswordsBook : public BookSection {
    Q_OBJECT
  public:
    PasswordsBook(Context& context, QLabel* lblUsername, QLabel* lblPassword, QWidget* parent);

    QLineEdit* txtURL;
    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    // Beside the password box: shows the password in the clear (Ctrl+H in the box).
    RevealButton* cmdRevealPassword;
    // Under the password box: how hard the password typed is to guess.
    StrengthLine* lblPasswordStrength;
    QPlainTextEdit* txtPasswordComment;
    QPushButton* cmdPasswordSave;
    QPushButton* cmdCopyUserName;
    QPushButton* cmdPassCopy;
    QPushButton* cmdGeneratePassword;
    // The note beside the copy buttons while a copy is on the clipboard.
    ClipboardNote* lblCopied;

  public slots:
    void List1_Click();
    void cmdAddPassword_Click();
    void cmdPasswordSave_Click();
    void cmdDeletePassword_Click();
    void cmdCopyUserName_Click();
    void cmdPassCopy_Click();
    void cmdGeneratePassword_Click();

  private:
    void createDetailFrame();
    void copySelected(const QLabel& buffer, const QString& column);
    void copy(const QString& text);

    QLabel* lblUsername_;
    QLabel* lblPassword_;
    // The record whose values the copy buffers hold; none once a reload has emptied them.
    std::optional<qint64> buffered_;
};
