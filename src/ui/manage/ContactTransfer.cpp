/*
 * Runs the two contact commands as straight sequences of steps, each handler returning at the
 * first refusal, empty path or failure. An import reads the file into a plan, lets the user choose
 * books from it, stores that same plan and then reloads the lists. Nothing is stored before the
 * dialog is accepted. TransferSteps::attempt() tells a failed step from a finished one, while a
 * stopped step shows in its result.
 */
#include "ui/manage/ContactTransfer.h"

#include "data/books/BookDescriptor.h"
#include "data/transfer/ContactExport.h"
#include "data/transfer/ContactImport.h"
#include "ui/manage/ContactImportDialog.h"
#include "ui/manage/ContactSummary.h"
#include "ui/manage/FileChooser.h"
#include "ui/manage/TransferSteps.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/TaskProgress.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Context.h"

#include <QFileInfo>
#include <QPushButton>

namespace {

const QString VcardFilter = QStringLiteral("vCard files (*.vcf *.vcard);;All files (*)");

} // namespace

ContactTransfer::ContactTransfer(Context& context, QWidget* frame, int topTwips)
    : QObject(frame), context_(context), window_(frame) {
    cmdImportContacts =
        Controls::button(QStringLiteral("cmdImportContacts"), QStringLiteral("Import Contacts..."),
                         Twips::rect(2250, topTwips, 2010, 495), frame);
    cmdExportContacts =
        Controls::button(QStringLiteral("cmdExportContacts"), QStringLiteral("Export Contacts..."),
                         Twips::rect(4500, topTwips, 2010, 495), frame);
    cmdImportContacts->setToolTip(QStringLiteral("Add the contacts of a vCard file to the phone, "
                                                 "e-mail and address books and business cards"));
    cmdExportContacts->setToolTip(QStringLiteral("Save the phone, e-mail and address books and "
                                                 "business cards as a vCard file"));
    connect(cmdImportContacts, &QPushButton::clicked, this,
            &ContactTransfer::cmdImportContacts_Click);
    connect(cmdExportContacts, &QPushButton::clicked, this,
            &ContactTransfer::cmdExportContacts_Click);
}

// The stores are fetched from the context for each command, in the order phones, e-mails,
// addresses, business cards, which ContactBooks relies on.
ContactBooks ContactTransfer::books() const {
    return {context_.store(Books::phones()), context_.store(Books::emails()),
            context_.store(Books::addresses()), context_.store(Books::businessCards())};
}

void ContactTransfer::cmdExportContacts_Click() {
    context_.restartInactivity();
    // Asked before a file is chosen, so a refusal ends the command with nothing written.
    if (!MessageBox::ask(ContactSummary::exportWarning()))
        return;
    const QString path = FileChooser::choose(
        FileChooser::Purpose::Save, QStringLiteral("Export Contacts"),
        TransferSteps::suggestedPath(QStringLiteral("contacts-%1.vcf")), VcardFilter);
    if (path.isEmpty())
        return;
    ContactExport::Exported result;
    ContactExport exporter(context_.db(), books());
    if (!TransferSteps::attempt(QStringLiteral("The contacts could not be exported."),
                                [&] { result = exporter.exportTo(path); }))
        return;
    MessageBox::show(ContactSummary::exported(result, path));
}

void ContactTransfer::cmdImportContacts_Click() {
    context_.restartInactivity();
    // Only the folder of the suggested path is used: path() drops the file name, as there is no
    // name to propose for a file to open.
    const QString path = FileChooser::choose(
        FileChooser::Purpose::Open, QStringLiteral("Import Contacts"),
        QFileInfo(TransferSteps::suggestedPath(QStringLiteral("%1"))).path(), VcardFilter);
    if (path.isEmpty())
        return;
    ContactImport import(context_.db(), books());
    // Tells two endings apart: a failure makes attempt() return false, while a stopped reading
    // returns normally and leaves the plan empty.
    std::optional<ContactImport::Plan> plan;
    const QString nothing = QStringLiteral("Nothing was imported: the books are unchanged.");
    const QString stopped = QStringLiteral("The import was stopped: nothing was imported, and "
                                           "the books are unchanged.");
    {
        // Its window goes once the file is read, before the import dialog opens.
        TaskProgress reading(context_, QStringLiteral("Reading the contacts..."),
                             window_->window());
        if (!TransferSteps::attempt(nothing, [&] { plan = import.plan(path, reading.callback()); }))
            return;
    }
    if (!plan) {
        MessageBox::show(stopped);
        return;
    }
    ContactImportDialog dialog(*plan, window_);
    // The lock can come while exec() is waiting. Rejecting the dialog ends that wait, and the
    // handler returns before anything is stored.
    connect(&context_, &Context::locking, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const auto chosen = dialog.chosen();
    // Stays false when storing is stopped without a failure, which is then reported as a stop and
    // leaves the lists as they are.
    bool stored = false;
    TaskProgress storing(context_, QStringLiteral("Storing the contacts..."), window_->window());
    if (!TransferSteps::attempt(nothing,
                                [&] { stored = import.store(*plan, chosen, storing.callback()); }))
        return;
    if (!stored) {
        MessageBox::show(stopped);
        return;
    }
    // Reached only after a completed store; the lists are reloaded first, so that they are up to
    // date when the summary appears.
    context_.reloadLists();
    MessageBox::show(ContactSummary::imported(*plan, chosen));
}
