#pragma once

#include "BookSection.h"

class Form4;
class QLineEdit;
class QPlainTextEdit;

// The passwords book: title or web address, user name, password and comment. The user name and
// the password are stored encrypted, each under its own key, and can be copied to the clipboard.
class PasswordsBook : public BookSection {
    Q_OBJECT
  public:
    explicit PasswordsBook(Form4& form);

    QLineEdit* txtURL;
    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QPlainTextEdit* txtPasswordComment;
    QPushButton* cmdPasswordSave;
    QPushButton* cmdCopyUserName;
    QPushButton* cmdPassCopy;

  public slots:
    void List1_Click();
    void cmdAddPassword_Click();
    void cmdPasswordSave_Click();
    void cmdDeletePassword_Click();
    void cmdCopyUserName_Click();
    void cmdPassCopy_Click();

  private:
    void createDetailFrame();
    void viewRecord(const QString& id);
    std::optional<QString> validationMessage() const;
    void writeRecord(const QString& mode);

    Form4& form_;
};
