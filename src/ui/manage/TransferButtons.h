#pragma once

#include <QWidget>
#include <exception>
#include <functional>

class Context;
class ManageSection;
class QPushButton;

// The Manage section's commands that take the user's data in and out: a backup copy of the data
// file, the passwords book exported to and imported from CSV, and (ContactTransfer) the contacts
// in and out as vCard. They are reached only after a
// login, through the Manage section, and step aside while one of its panels covers it.
class TransferButtons : public QWidget {
    Q_OBJECT
  public:
    TransferButtons(Context& context, ManageSection* section);

    QPushButton* cmdBackup;
    QPushButton* cmdExportPasswords;
    QPushButton* cmdImportPasswords;

  public slots:
    void cmdBackup_Click();
    void cmdExportPasswords_Click();
    void cmdImportPasswords_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void followPanels();
    // Runs the steps; a failure is shown after the headline, and false returned.
    bool attempt(const QString& headline, const std::function<void()>& steps) const;

    Context& context_;
    QList<QWidget*> panels_;
};
