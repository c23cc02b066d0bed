#pragma once

#include "data/transfer/ContactBooks.h"

#include <QObject>

class Context;
class QPushButton;
class QWidget;

// The Manage section's commands for contacts: "Import Contacts..." reads a vCard file, shows
// what it holds and which books receive what (ContactImportDialog), stores the chosen books in
// one transaction and tells what was added and left out; "Export Contacts..." writes the four
// contact books to a vCard file after the plain-text warning. A large file is read and stored
// under a progress dialog whose Cancel stores nothing; the lock stops the import as Cancel does,
// and closes the import dialog.
class ContactTransfer : public QObject {
    Q_OBJECT
  public:
    // The buttons are placed in the frame, from the given top.
    ContactTransfer(Context& context, QWidget* frame, int topTwips);

    QPushButton* cmdImportContacts;
    QPushButton* cmdExportContacts;

  public slots:
    void cmdImportContacts_Click();
    void cmdExportContacts_Click();

  private:
    ContactBooks books() const;

    Context& context_;
    QWidget* window_;
};
