#pragma once

#include "data/transfer/ContactImport.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QDialogButtonBox;
class QLabel;

// What a vCard file holds and which books receive what, before anything is stored: the number of
// contacts, a ticked box per book with the entries it would receive, and how many entries cannot
// be added. A book that would receive nothing cannot be ticked.
class ContactImportDialog : public QDialog {
    Q_OBJECT
  public:
    ContactImportDialog(const ContactImport::Plan& plan, QWidget* parent);

    QLabel* lblContactCount;
    QCheckBox* chkImportPhones;
    QCheckBox* chkImportEmails;
    QCheckBox* chkImportAddresses;
    QCheckBox* chkImportCards;
    QLabel* lblContactsLeftOut;
    QDialogButtonBox* buttons;

    // The books ticked, in the order of ContactImport::Book.
    std::array<bool, ContactImport::BookCount> chosen() const;

  private:
    QCheckBox* bookBox(const char* name, const QString& caption,
                       const ContactImport::BookPlan& book);
    void updateOk();
};
