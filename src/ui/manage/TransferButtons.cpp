/*
 * Lays out the transfer buttons on the Manage section and runs the command behind each. Every
 * click handler takes the same path: restart the inactivity count, get a file path, run the work
 * inside attempt(), then show a summary. Export asks for consent before the path, and import
 * reports progress and reloads the lists afterwards. An event filter on the section and its two
 * panels hides the whole widget while either panel is open.
 */
#include "ui/manage/TransferButtons.h"

#include "data/transfer/Backup.h"
#include "data/transfer/PasswordTransfer.h"
#include "ui/manage/ContactTransfer.h"
#include "ui/manage/CredentialsPanel.h"
#include "ui/manage/FileChooser.h"
#include "ui/manage/ManageSection.h"
#include "ui/manage/PrintFeaturesPanel.h"
#include "ui/manage/TransferSteps.h"
#include "ui/manage/TransferSummary.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/TaskProgress.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Context.h"

#include <QEvent>
#include <QFileInfo>
#include <QPushButton>
#include <algorithm>

namespace {

const QString CsvFilter = QStringLiteral("CSV files (*.csv);;All files (*)");

using TransferSteps::suggestedPath;

} // namespace

// The section's two panels are read here, so the section must have created both before it
// constructs this widget.
TransferButtons::TransferButtons(Context& context, ManageSection* section)
    : QWidget(section),
      context_(context), panels_{static_cast<QWidget*>(section->frameManageSub1),
                                 static_cast<QWidget*>(section->frameManageSub2)} {
    setObjectName(QStringLiteral("frameManageData"));
    // The size follows from the buttons inside: the last one starts at 4500 and is 2010 wide,
    // which gives the width of 6510.
    setGeometry(Twips::rect(960, 3000, 6510, 1080));
    cmdBackup =
        Controls::button(QStringLiteral("cmdBackup"), QStringLiteral("Back Up Data File..."),
                         Twips::rect(0, 0, 2010, 495), this);
    cmdExportPasswords = Controls::button(QStringLiteral("cmdExportPasswords"),
                                          QStringLiteral("Export Passwords..."),
                                          Twips::rect(2250, 0, 2010, 495), this);
    cmdImportPasswords = Controls::button(QStringLiteral("cmdImportPasswords"),
                                          QStringLiteral("Import Passwords..."),
                                          Twips::rect(4500, 0, 2010, 495), this);
    cmdBackup->setToolTip(QStringLiteral("Save a copy of the whole data file"));
    cmdExportPasswords->setToolTip(
        QStringLiteral("Save the passwords book as a CSV file, the passwords in the clear"));
    cmdImportPasswords->setToolTip(
        QStringLiteral("Add the entries of a CSV file to the passwords book"));
    // The contact buttons get the value 585, which is the 495 height of the row above plus a gap
    // of 90; another 495 brings it to the 1080 this widget is tall.
    new ContactTransfer(context, this, 585);
    connect(cmdBackup, &QPushButton::clicked, this, &TransferButtons::cmdBackup_Click);
    connect(cmdExportPasswords, &QPushButton::clicked, this,
            &TransferButtons::cmdExportPasswords_Click);
    connect(cmdImportPasswords, &QPushButton::clicked, this,
            &TransferButtons::cmdImportPasswords_Click);
    // The panels are watched because they open and close without calling this class; the section
    // is watched so that the state is also worked out afresh whenever it is shown or hidden
    // itself.
    section->installEventFilter(this);
    for (QWidget* panel : panels_)
        panel->installEventFilter(this);
}

// Shown with the section's two large buttons, hidden while a panel covers the section.
bool TransferButtons::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        followPanels();
    // The event is only observed: passing it to the base class lets the watched widget still
    // receive it.
    return QWidget::eventFilter(watched, event);
}

// Tests isHidden() and not isVisible(), since a panel left open inside a hidden section is not
// visible, yet will cover the section once that is shown. One open panel is enough to hide the
// buttons.
void TransferButtons::followPanels() {
    const bool covered =
        std::any_of(panels_.cbegin(), panels_.cend(), [](QWidget* p) { return !p->isHidden(); });
    setVisible(!covered);
}

bool TransferButtons::attempt(const QString& headline, const std::function<void()>& steps) const {
    return TransferSteps::attempt(headline, steps);
}

void TransferButtons::cmdBackup_Click() {
    context_.restartInactivity();
    const QString path =
        FileChooser::choose(FileChooser::Purpose::Save, QStringLiteral("Back Up Data File"),
                            suggestedPath(QStringLiteral("cfdb-backup-%1.mdb")),
                            QStringLiteral("Data files (*.mdb);;All files (*)"));
    // An empty path means that no file was chosen, and the command ends without a message.
    if (path.isEmpty())
        return;
    // The lambda can capture by reference because attempt() runs it before returning. The message
    // of success below is reached only when the write threw nothing.
    if (!attempt(QStringLiteral("The backup could not be made. The data file is unchanged."),
                 [&] { Backup::write(context_.db(), path); }))
        return;
    MessageBox::show(TransferSummary::backedUp(path));
}

void TransferButtons::cmdExportPasswords_Click() {
    context_.restartInactivity();
    // The warning comes before the file is chosen, so a refusal ends the command with nothing
    // written.
    if (!MessageBox::ask(TransferSummary::exportWarning()))
        return;
    const QString path =
        FileChooser::choose(FileChooser::Purpose::Save, QStringLiteral("Export Passwords"),
                            suggestedPath(QStringLiteral("passwords-%1.csv")), CsvFilter);
    if (path.isEmpty())
        return;
    // Declared outside the lambda because attempt() hands back only true or false; the counts are
    // read only after it returned true.
    PasswordTransfer::Exported result;
    PasswordTransfer transfer(context_.db(), context_.store(Books::passwords()));
    if (!attempt(QStringLiteral("The passwords could not be exported."),
                 [&] { result = transfer.exportTo(path); }))
        return;
    MessageBox::show(TransferSummary::exported(result, path));
}

void TransferButtons::cmdImportPasswords_Click() {
    context_.restartInactivity();
    // An open dialog needs a folder, not a file name: suggestedPath() yields the folder with
    // today's date as the file name, and path() cuts that name off again.
    const QString path =
        FileChooser::choose(FileChooser::Purpose::Open, QStringLiteral("Import Passwords"),
                            QFileInfo(suggestedPath(QStringLiteral("%1"))).path(), CsvFilter);
    if (path.isEmpty())
        return;
    PasswordTransfer::Imported result;
    PasswordTransfer transfer(context_.db(), context_.store(Books::passwords()));
    // Created before attempt() so that it exists for the whole of importFrom(), which is given its
    // callback.
    TaskProgress progress(context_, QStringLiteral("Importing passwords..."), window());
    if (!attempt(QStringLiteral("Nothing was imported: the passwords book is unchanged."),
                 [&] { result = transfer.importFrom(path, progress.callback()); }))
        return;
    // With nothing added, as when every entry was already in the book, the lists have nothing new
    // to show.
    if (result.added > 0)
        context_.reloadLists();
    // A stopped import also arrives here, as a result marked cancelled and not as an exception,
    // and the summary words it accordingly.
    MessageBox::show(TransferSummary::imported(result));
}
