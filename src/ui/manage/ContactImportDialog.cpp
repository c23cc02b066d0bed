/*
 * Builds the dialog from a finished plan: the counts and captions are computed once, and
 * afterwards only the ticks change. Each toggle leads to updateOk(), which reads the ticks through
 * chosen() and decides whether Import can be pressed. The dialog stores nothing itself; its caller
 * reads chosen() once the dialog is accepted.
 */
#include "ui/manage/ContactImportDialog.h"

#include "ui/manage/ContactSummary.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

ContactImportDialog::ContactImportDialog(const ContactImport::Plan& plan, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ContactImportDialog"));
    setWindowTitle(QStringLiteral("Import Contacts"));
    auto* layout = new QVBoxLayout(this);
    lblContactCount = new QLabel(ContactSummary::held(plan), this);
    lblContactCount->setObjectName(QStringLiteral("lblContactCount"));
    lblContactCount->setWordWrap(true);
    layout->addWidget(lblContactCount);
    layout->addWidget(new QLabel(QStringLiteral("Add them to these books:"), this));
    const auto& books = plan.books;
    // Each box is tied to its book by the ContactImport index, and chosen() must return the ticks
    // in that same order.
    chkImportPhones =
        bookBox("chkImportPhones", QStringLiteral("&Phone Numbers"), books[ContactImport::Phones]);
    chkImportEmails = bookBox("chkImportEmails", QStringLiteral("&E-mail Addresses"),
                              books[ContactImport::Emails]);
    chkImportAddresses = bookBox("chkImportAddresses", QStringLiteral("&Addresses"),
                                 books[ContactImport::Addresses]);
    chkImportCards = bookBox("chkImportCards", QStringLiteral("&Business Cards"),
                             books[ContactImport::BusinessCards]);
    for (QCheckBox* box : {chkImportPhones, chkImportEmails, chkImportAddresses, chkImportCards})
        layout->addWidget(box);
    lblContactsLeftOut = new QLabel(ContactSummary::cannotAdd(plan), this);
    lblContactsLeftOut->setObjectName(QStringLiteral("lblContactsLeftOut"));
    lblContactsLeftOut->setWordWrap(true);
    // The text is empty when nothing is left out, and a hidden label takes no room in the layout.
    lblContactsLeftOut->setVisible(!lblContactsLeftOut->text().isEmpty());
    layout->addWidget(lblContactsLeftOut);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Only the caption changes: the button keeps its OK role, so it still emits accepted.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Import"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdContactImportOK"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setObjectName(QStringLiteral("cmdContactImportCancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The first state has to be set by hand, because the boxes were ticked before their signals
    // were connected. With four empty books, Import starts disabled.
    updateOk();
}

QCheckBox* ContactImportDialog::bookBox(const char* name, const QString& caption,
                                        const ContactImport::BookPlan& book) {
    auto* box = new QCheckBox(
        QStringLiteral("%1: %2").arg(caption, ContactSummary::entries(book.size())), this);
    box->setObjectName(QLatin1String(name));
    box->setChecked(book.size() > 0);
    box->setEnabled(book.size() > 0);
    // Connected only after the tick is set: updateOk() uses all four boxes and the button row,
    // which do not exist yet while the boxes are being made.
    connect(box, &QCheckBox::toggled, this, &ContactImportDialog::updateOk);
    return box;
}

void ContactImportDialog::updateOk() {
    const auto books = chosen();
    // One ticked book is enough; with none ticked there would be nothing to store.
    buttons->button(QDialogButtonBox::Ok)
        ->setEnabled(std::find(books.cbegin(), books.cend(), true) != books.cend());
}

std::array<bool, ContactImport::BookCount> ContactImportDialog::chosen() const {
    return {chkImportPhones->isChecked(), chkImportEmails->isChecked(),
            chkImportAddresses->isChecked(), chkImportCards->isChecked()};
}
