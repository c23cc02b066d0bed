/*
 * Runs one password check at a time and shows its outcome in a table. A check reads the sealed
 * entries from the database and hands them to HealthCheck, whose progressed signal moves the bar
 * and whose finished signal fills the count line and the table. Starting, cancelling, a failed
 * read and finishing all go through setChecking, which keeps the controls in step.
 */
#include "ui/manage/PasswordHealthDialog.h"

#include "data/health/HealthCheck.h"
#include "data/health/PasswordHealth.h"
#include "ui/manage/HealthTableModel.h"
#include "ui/window/Context.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QPushButton* dialogButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Enter belongs to the table, where it opens the entry; no button takes it.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Only builds and connects; open starts the first check. The check and the model are children of
// the dialog and are deleted with it.
PasswordHealthDialog::PasswordHealthDialog(Context& context, QWidget* parent)
    : QDialog(parent), context_(context), check_(new HealthCheck(this)),
      model_(new HealthTableModel(this)) {
    setObjectName(QStringLiteral("PasswordHealthDialog"));
    setWindowTitle(QStringLiteral("Password Health"));
    createControls();
    connect(check_, &HealthCheck::progressed, this, &PasswordHealthDialog::showProgress);
    connect(check_, &HealthCheck::finished, this, &PasswordHealthDialog::showReport);
    // For a dialog made by open, closing also deletes it, so its rows do not outlast the lock.
    connect(&context_, &Context::locking, this, &QDialog::close);
    resize(720, 420);
}

PasswordHealthDialog* PasswordHealthDialog::open(Context& context, QWidget* parent) {
    // Found by type among the parent's direct children, which keeps open to one dialog for each
    // parent.
    if (auto* shown =
            parent->findChild<PasswordHealthDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
        shown->raise();
        shown->activateWindow();
        return shown;
    }
    auto* dialog = new PasswordHealthDialog(context, parent);
    // Closing deletes the dialog, so the next open builds a new one with a new check, and a
    // pointer returned earlier is no longer valid.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->check();
    return dialog;
}

// The worker stops before the window goes; the report goes with the table's model.
PasswordHealthDialog::~PasswordHealthDialog() {
    check_->cancel();
}

void PasswordHealthDialog::createControls() {
    lblHealthCounts = new QLabel(this);
    lblHealthCounts->setObjectName(QStringLiteral("lblHealthCounts"));
    prgHealth = new QProgressBar(this);
    prgHealth->setObjectName(QStringLiteral("prgHealth"));
    prgHealth->setAccessibleName(QStringLiteral("Checking the passwords"));
    cmdHealthCancel =
        dialogButton(QStringLiteral("cmdHealthCancel"), QStringLiteral("Cancel"), this);
    connect(cmdHealthCancel, &QPushButton::clicked, this,
            &PasswordHealthDialog::cmdHealthCancel_Click);

    tblHealth = new QTableView(this);
    tblHealth->setObjectName(QStringLiteral("tblHealth"));
    tblHealth->setAccessibleName(QStringLiteral("Entries with a problem"));
    tblHealth->setModel(model_);
    tblHealth->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblHealth->setSelectionMode(QAbstractItemView::SingleSelection);
    tblHealth->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control instead of walking through the cells.
    tblHealth->setTabKeyNavigation(false);
    tblHealth->verticalHeader()->hide();
    // Problems takes the width left over; the other columns are fitted to their contents when a
    // report arrives.
    tblHealth->horizontalHeader()->setSectionResizeMode(HealthTableModel::Problems,
                                                        QHeaderView::Stretch);
    connect(tblHealth, &QTableView::activated, this, &PasswordHealthDialog::tblHealth_Activated);

    cmdHealthCheckAgain =
        dialogButton(QStringLiteral("cmdHealthCheckAgain"), QStringLiteral("Check &Again"), this);
    connect(cmdHealthCheckAgain, &QPushButton::clicked, this,
            &PasswordHealthDialog::cmdHealthCheckAgain_Click);
    cmdHealthClose = dialogButton(QStringLiteral("cmdHealthClose"), QStringLiteral("Close"), this);
    connect(cmdHealthClose, &QPushButton::clicked, this, &QDialog::close);

    auto* progress = new QHBoxLayout;
    progress->addWidget(prgHealth, 1);
    progress->addWidget(cmdHealthCancel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHealthCheckAgain);
    buttons->addStretch(1);
    buttons->addWidget(cmdHealthClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHealthCounts);
    layout->addLayout(progress);
    layout->addWidget(tblHealth, 1);
    layout->addLayout(buttons);
}

bool PasswordHealthDialog::isChecking() const {
    return check_->isRunning();
}

// The stored entries are read here, quickly and on the window's thread; the decrypting and
// rating, which take seconds for a large book, run on the worker.
void PasswordHealthDialog::check() {
    check_->cancel();
    // The old rows go before the read, so a failed or cancelled check leaves an empty table, not
    // the results of an earlier one.
    model_->setRows({});
    QList<SealedEntry> entries;
    // The result of attempt tells a failed read from an empty book, which goes on to the check
    // with 0 entries.
    if (!context_.attempt([&] { entries = PasswordHealth::read(context_.db()); })) {
        lblHealthCounts->setText(QStringLiteral("The passwords book could not be read."));
        setChecking(false);
        return;
    }
    lblHealthCounts->setText(QStringLiteral("Checking %1 entries...").arg(entries.size()));
    // For 40 entries the bar runs from 0 to 40. With none both ends are 0, which QProgressBar
    // shows as a busy bar.
    prgHealth->setRange(0, int(entries.size()));
    prgHealth->setValue(0);
    // Switched before the start, so that however soon the report comes, its setChecking(false) is
    // the later call.
    setChecking(true);
    // The list is moved away here, so its size has to be read above.
    check_->start(std::move(entries), context_.codePage());
}

void PasswordHealthDialog::showProgress(int done, int total) {
    prgHealth->setRange(0, total);
    prgHealth->setValue(done);
}

void PasswordHealthDialog::showReport(const HealthReport& report) {
    setChecking(false);
    lblHealthCounts->setText(report.countLine());
    model_->setRows(report.rows);
    // The widths are measured from the cells, so the new rows must be in the model first.
    tblHealth->resizeColumnsToContents();
    // With a row selected, the arrow keys and Enter work at once; a report without problems has no
    // row to select.
    if (model_->rowCount() > 0)
        tblHealth->selectRow(0);
    tblHealth->setFocus();
}

// Hidden widgets take no room in the layout, so the table grows when the check ends.
void PasswordHealthDialog::setChecking(bool checking) {
    prgHealth->setVisible(checking);
    cmdHealthCancel->setVisible(checking);
    cmdHealthCheckAgain->setEnabled(!checking);
}

void PasswordHealthDialog::cmdHealthCancel_Click() {
    context_.restartInactivity();
    check_->cancel();
    // The controls are set back here, without waiting for a finished signal.
    setChecking(false);
    lblHealthCounts->setText(QStringLiteral("The check was cancelled."));
}

void PasswordHealthDialog::cmdHealthCheckAgain_Click() {
    context_.restartInactivity();
    check();
}

void PasswordHealthDialog::tblHealth_Activated(const QModelIndex& index) {
    context_.restartInactivity();
    // Each column answers IdRole with the row's id, so it does not matter which cell was
    // activated.
    context_.openPasswordEntry(index.data(HealthTableModel::IdRole).toLongLong());
}
