#include "ui/manage/ContactTransfer.h"

#include "data/books/BookDescriptor.h"
#include "data/transfer/ContactExport.h"
#include "data/transfer/VcardReader.h"
#include "ui/manage/ContactImportDialog.h"
#include "ui/manage/ContactSummary.h"
#include "ui/manage/FileChooser.h"
#include "ui/manage/TransferSteps.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Context.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>

namespace {

const QString VcardFilter = QStringLiteral("vCard files (*.vcf *.vcard);;All files (*)");
constexpr int ProgressSteps = 1000;

} // namespace

ContactTransfer::ContactTransfer(Context& context, QWidget* frame, int topTwips)
    : QObject(frame), context_(context), window_(frame) {
    cmdImportContacts =
        Controls::button(QStringLiteral("cmdImportContacts"), QStringLiteral("Import Contacts..."),
                         Twips::rect(2250, topTwips, 2010, 495), frame);
    cmdExportContacts =
        Controls::button(QStringLiteral("cmdExportContacts"), QStringLiteral("Export Contacts..."),
                         Twips::rect(4500, topTwips, 2010, 495), frame);
    connect(cmdImportContacts, &QPushButton::clicked, this,
            &ContactTransfer::cmdImportContacts_Click);
    connect(cmdExportContacts, &QPushButton::clicked, this,
            &ContactTransfer::cmdExportContacts_Click);
}

ContactBooks ContactTransfer::books() const {
    return {context_.store(Books::phones()), context_.store(Books::emails()),
            context_.store(Books::addresses()), context_.store(Books::businessCards())};
}

template <typename Step> auto ContactTransfer::withProgress(const QString& label, Step step) {
    QProgressDialog progress(label, QStringLiteral("Cancel"), 0, ProgressSteps, window_);
    progress.setObjectName(QStringLiteral("ContactProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    // The user waits for the import: that is no inactivity, and the lock must not fall on it.
    const ContactImport::Progress report = [this, &progress](qint64 done, qint64 total) {
        context_.restartInactivity();
        progress.setValue(total > 0 ? int(done * ProgressSteps / total) : 0);
        return !progress.wasCanceled();
    };
    return step(report);
}

void ContactTransfer::cmdExportContacts_Click() {
    context_.restartInactivity();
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
    const QString path = FileChooser::choose(
        FileChooser::Purpose::Open, QStringLiteral("Import Contacts"),
        QFileInfo(TransferSteps::suggestedPath(QStringLiteral("%1"))).path(), VcardFilter);
    if (path.isEmpty())
        return;
    ContactImport import(context_.db(), books());
    std::optional<ContactImport::Plan> plan;
    const QString nothing = QStringLiteral("Nothing was imported: the books are unchanged.");
    if (!TransferSteps::attempt(nothing,
                                [&] {
                                    plan = withProgress(QStringLiteral("Reading the contacts..."),
                                                        [&](const ContactImport::Progress& p) {
                                                            return import.plan(path, p);
                                                        });
                                }) ||
        !plan)
        return;
    ContactImportDialog dialog(*plan, window_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const auto chosen = dialog.chosen();
    bool stored = false;
    if (!TransferSteps::attempt(nothing, [&] {
            stored = withProgress(
                QStringLiteral("Storing the contacts..."),
                [&](const ContactImport::Progress& p) { return import.store(*plan, chosen, p); });
        }))
        return;
    if (!stored) {
        MessageBox::show(QStringLiteral("The import was cancelled: nothing was stored."));
        return;
    }
    context_.reloadLists();
    MessageBox::show(ContactSummary::imported(*plan, chosen));
}
