/*
 * Runs a password prompt whose real work is a callback handed in by the caller. The static ask()
 * creates the dialog, opens it and returns at once; a click on OK then passes the typed text to
 * the callback, and a true result leads to accept(). Accepting and rejecting both end in done(),
 * which wipes the field before the base class closes the dialog.
 */
#include "ui/manage/SealPasswordDialog.h"

#include "ui/widgets/Controls.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString SealText =
    QStringLiteral("Sealing encrypts the data file with your login password, so that a copy of "
                   "the file opens for no one without it. A forgotten password cannot be "
                   "recovered by anyone: not by you, not by e-mail, not by the makers of "
                   "Cofferly.");
const QString UnsealText =
    QStringLiteral("Unsealing encrypts the data file with the database password again, as "
                   "before it was sealed: anyone who knows that password can then open a copy of "
                   "the file.");

} // namespace

SealPasswordDialog::SealPasswordDialog(Purpose purpose, Act act, QWidget* parent)
    : QDialog(parent), act_(std::move(act)) {
    setObjectName(QStringLiteral("SealPasswordDialog"));
    setWindowTitle(purpose == Purpose::Seal ? QStringLiteral("Seal the data file")
                                            : QStringLiteral("Unseal the data file"));

    lblSealExplanation = new QLabel(purpose == Purpose::Seal ? SealText : UnsealText, this);
    lblSealExplanation->setObjectName(QStringLiteral("lblSealExplanation"));
    lblSealExplanation->setWordWrap(true);
    txtSealPassword = new QLineEdit(this);
    txtSealPassword->setObjectName(QStringLiteral("txtSealPassword"));
    Controls::maskWithAsterisks(txtSealPassword);

    auto* buttons = new QDialogButtonBox(this);
    cmdOK = buttons->addButton(QDialogButtonBox::Ok);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK also answers the Enter key pressed in the password field.
    cmdOK->setDefault(true);
    cmdCancel = buttons->addButton(QDialogButtonBox::Cancel);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // OK goes to its own slot and not straight to accept(), because the dialog must stay open when
    // the callback returns false. Cancel needs no such check and never runs the callback.
    connect(cmdOK, &QPushButton::clicked, this, &SealPasswordDialog::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Your login &password:"), txtSealPassword);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSealExplanation);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(420);
    txtSealPassword->setFocus();
}

// open() does not wait for an answer, so the callback runs after this has returned: whatever it
// captures must live until the dialog closes. The dialog deletes itself on closing, and the
// returned pointer must not be used after that.
SealPasswordDialog* SealPasswordDialog::ask(Purpose purpose, QWidget* parent, Act act) {
    auto* dialog = new SealPasswordDialog(purpose, std::move(act), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

// The one way to OK. A check of the password's strength before the file is sealed with it
// would go here, ahead of the work.
void SealPasswordDialog::cmdOK_Click() {
    if (act_(txtSealPassword->text()))
        accept();
}

// The wipe comes first because QDialog::done() hides the dialog and tells listeners that it has
// finished; by then the field no longer holds the password.
void SealPasswordDialog::done(int result) {
    Controls::wipe(txtSealPassword);
    QDialog::done(result);
}
