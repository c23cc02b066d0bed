#include "ui/manage/CredentialsPanel.h"

#include "ui/manage/SealPasswordDialog.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/PasswordGeneratorDialog.h"
#include "ui/widgets/RevealButton.h"
#include "ui/widgets/StrengthLine.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/WaitCursor.h"
#include "ui/widgets/WeakPasswordWarning.h"
#include "ui/window/Context.h"
#include "ui/window/KeyActions.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The read-only boxes take the panel's colour and the editable ones the colour of a box to type
// in, both from the theme; a stored change shows in light pink until the check box is used again.
const QColor Stored{255, 192, 192};

QColor menuColor() {
    return QApplication::palette("QMenu").color(QPalette::Window);
}

QColor themeColor(QPalette::ColorRole role) {
    return QApplication::palette().color(role);
}

const QString ReConfirm = QStringLiteral("Please re-confirm your password.");
const QString EnterBoth = QStringLiteral("Please enter a UserName and Password.");
const QString NoAccount = QStringLiteral("No security profile was found in the data file.");
const QString RowGone = QStringLiteral("The security profile is no longer in the data file, so "
                                       "nothing was saved.");
const QString NotLoginPassword =
    QStringLiteral("That is not your login password. The data file was not changed.");
const QString Sealed =
    QStringLiteral("Your vault is sealed: the data file now opens only with your login "
                   "password. Keep it safe: if it is forgotten, no one can open the vault.");
const QString Unsealed = QStringLiteral("Your vault is no longer sealed: the data file is "
                                        "encrypted with the database password again.");

// The read-only boxes are there to be read: their text is not greyed out.
void setBoxColor(QLineEdit* box, const QColor& color) {
    Colors::setBackColor(box, color);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     palette.color(QPalette::Active, QPalette::Text));
    box->setPalette(palette);
}

QLineEdit* addRow(const QString& caption, const QString& name, int top, int width, QWidget* parent,
                  QLabel** label = nullptr) {
    QLineEdit* box = Controls::lineEdit(name, Twips::rect(2640, top - 30, width, 345), parent);
    QLabel* text = Controls::label(caption, Twips::rect(480, top, 2055, 285), parent);
    text->setBuddy(box);
    if (label)
        *label = text;
    return box;
}

} // namespace

CredentialsPanel::CredentialsPanel(Context& context, QWidget* parent)
    : QGroupBox(QStringLiteral("UserName and Password Control"), parent), context_(context) {
    setObjectName(QStringLiteral("frameManageSub2"));
    setGeometry(Twips::rect(0, 0, 8430, 4335));
    setAutoFillBackground(true); // it covers the section's two large buttons
    setVisible(false);
    setEnabled(false);

    chkChangeUserPass = new QCheckBox(QStringLiteral("Change UserName and/or Password."), this);
    chkChangeUserPass->setObjectName(QStringLiteral("chkChangeUserPass"));
    chkChangeUserPass->setGeometry(Twips::rect(480, 360, 5055, 315));
    connect(chkChangeUserPass, &QCheckBox::toggled, this,
            &CredentialsPanel::chkChangeUserPass_Click);
    createBoxes();
    // Made before the buttons, so that Tab reaches it in reading order: it begins their row.
    chkSealDataFile = new QCheckBox(QStringLiteral("Seal the data file with my password"), this);
    chkSealDataFile->setObjectName(QStringLiteral("chkSealDataFile"));
    chkSealDataFile->setGeometry(Twips::rect(480, 3450, 3975, 315));
    chkSealDataFile->setToolTip(
        QStringLiteral("The data file then opens only with your login password"));
    // Only the user's click asks; the box follows the file's state without asking.
    connect(chkSealDataFile, &QCheckBox::clicked, this, &CredentialsPanel::chkSealDataFile_Click);
    connect(&context_, &Context::locking, this, &CredentialsPanel::closeSealDialog);
    createButtons();
    // Only while editing is on are the buttons shown, and so only then do the keys act.
    KeyActions::onEnter(this, Command12);
    KeyActions::onEscape(this, Command11);
    leaveEditing();
    setBoxColor(Text7, menuColor());
}

void CredentialsPanel::createBoxes() {
    Text1 = addRow(QStringLiteral("UserName:"), QStringLiteral("Text1"), 960, 3255, this);
    Text2 = addRow(QStringLiteral("Password:"), QStringLiteral("Text2"), 1440, 3255, this);
    for (QLineEdit* box : {Text1, Text2}) {
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
    }
    lblProfilePasswordStrength = new StrengthLine(QStringLiteral("lblProfilePasswordStrength"),
                                                  Text2, Twips::rect(2640, 1770, 5295, 240), this);
    Text7 = addRow(QStringLiteral("Email Address:"), QStringLiteral("Text7"), 2160, 4815, this);
    Text3 = addRow(QStringLiteral("Confirm New Password:"), QStringLiteral("Text3"), 2640, 3255,
                   this, &lblConfirmNewPass);
    lblConfirmNewPass->setObjectName(QStringLiteral("lblConfirmNewPass"));
}

void CredentialsPanel::createButtons() {
    // Beside the password, which it shows in the clear, and its confirmation with it.
    cmdRevealProfilePassword = new RevealButton(QStringLiteral("cmdRevealProfilePassword"), Text2,
                                                Twips::rect(5955, 1410, 660, 345), this);
    cmdRevealProfilePassword->addRepeat(Text3);
    connect(&context_, &Context::locking, cmdRevealProfilePassword, &RevealButton::conceal);
    cmdGenerateNewPassword =
        Controls::button(QStringLiteral("cmdGenerateNewPassword"), QStringLiteral("New..."),
                         Twips::rect(6675, 1410, 690, 345), this);
    cmdGenerateNewPassword->setToolTip(QStringLiteral("Propose a new password"));
    cmdGenerateNewPassword->setAccessibleName(QStringLiteral("Propose a new password"));
    connect(cmdGenerateNewPassword, &QPushButton::clicked, this,
            &CredentialsPanel::cmdGenerateNewPassword_Click);
    // They sit beside the password.
    QWidget::setTabOrder(Text2, cmdRevealProfilePassword);
    QWidget::setTabOrder(cmdRevealProfilePassword, cmdGenerateNewPassword);
    QWidget::setTabOrder(cmdGenerateNewPassword, Text7);
    Command11 = Controls::button(QStringLiteral("Command11"), QStringLiteral("Cancel"),
                                 Twips::rect(4560, 3360, 1455, 495), this);
    connect(Command11, &QPushButton::clicked, this, &CredentialsPanel::Command11_Click);
    Command12 = Controls::button(QStringLiteral("Command12"), QStringLiteral("Save Changes"),
                                 Twips::rect(6120, 3360, 1815, 495), this);
    connect(Command12, &QPushButton::clicked, this, &CredentialsPanel::Command12_Click);
}

bool CredentialsPanel::showStored() {
    std::optional<AccountStore::Account> account;
    const bool read = context_.attempt([&] { account = context_.accounts().lastAccount(); });
    Text3->clear();
    if (!read || !account) {
        emptyBoxes();
        if (read)
            MessageBox::show(NoAccount);
        return false;
    }
    accountId_ = account->tableId;
    cmdRevealProfilePassword->conceal();
    showSealState();
    storedPassword_ = account->password.value_or(QString());
    Text1->setText(account->userName);
    Text2->setText(storedPassword_);
    Text7->setText(account->email);
    return true;
}

void CredentialsPanel::emptyBoxes() {
    for (QLineEdit* box : {Text1, Text2, Text7, Text3})
        box->clear();
    accountId_ = 0;
    storedPassword_.clear();
}

// The stored password goes first: while it shares its characters with the password box, the
// box's could not be overwritten.
void CredentialsPanel::forget() {
    leaveEditing();
    storedPassword_.clear();
    for (QLineEdit* box : {Text1, Text2, Text7, Text3})
        Controls::wipe(box);
    accountId_ = 0;
}

// Switches between read-only and editable; typing in the boxes is not activity.
void CredentialsPanel::chkChangeUserPass_Click() {
    const bool editable = chkChangeUserPass->isChecked();
    for (QLineEdit* box : {Text1, Text2, Text7}) {
        box->setEnabled(editable);
        setBoxColor(box, themeColor(editable || box == Text7 ? QPalette::Base : QPalette::Window));
    }
    for (QWidget* control :
         QList<QWidget*>{lblConfirmNewPass, Text3, cmdGenerateNewPassword, Command11, Command12})
        control->setVisible(editable);
}

// What was typed is put aside: the boxes show the stored account again, and the confirmation,
// which is never stored, is emptied. Here and after a save the keyboard goes back to the check
// box, as the buttons hide.
void CredentialsPanel::Command11_Click() {
    context_.restartInactivity();
    leaveEditing();
    showStored();
    chkChangeUserPass->setFocus(Qt::OtherFocusReason);
}

void CredentialsPanel::Command12_Click() {
    context_.restartInactivity();
    if (const auto refusal = validationMessage()) {
        MessageBox::show(*refusal);
        return;
    }
    if (Text2->text() != storedPassword_ &&
        !WeakPasswordWarning::accepted(lblProfilePasswordStrength->strength()))
        return;
    bool written = false;
    // A sealed data file is sealed anew with the new password in the same step.
    if (!context_.attempt([&] {
            const WaitCursor waiting;
            written = context_.accounts().changeCredentials(accountId_, Text1->text(),
                                                            Text2->text(), Text7->text());
        }))
        return;
    if (!written) {
        MessageBox::show(RowGone);
        return;
    }
    storedPassword_ = Text2->text();
    leaveEditing();
    setBoxColor(Text1, Stored);
    setBoxColor(Text2, Stored);
    chkChangeUserPass->setFocus(Qt::OtherFocusReason);
}

// The proposal fills the password and its confirmation; nothing is stored until "Save Changes".
void CredentialsPanel::cmdGenerateNewPassword_Click() {
    context_.restartInactivity();
    if (!chkChangeUserPass->isChecked())
        return;
    PasswordGeneratorDialog::offer(this, [this](const QString& proposal, double bits) {
        if (!chkChangeUserPass->isChecked())
            return;
        lblProfilePasswordStrength->setGenerated(proposal, bits);
        Text3->setText(proposal);
    });
}

void CredentialsPanel::leaveEditing() {
    if (chkChangeUserPass->isChecked())
        chkChangeUserPass->setChecked(false); // the check box's handler makes it read-only
    else
        chkChangeUserPass_Click();
    Command11->hide();
    Command12->hide();
}

// The checks in their fixed order; only the first that fails is reported, with the box to
// correct. The confirmation is compared first, so a mismatch is reported even when a box is
// empty.
std::optional<MessageBox::AboutBox> CredentialsPanel::validationMessage() const {
    if (Text2->text() != Text3->text())
        return MessageBox::AboutBox{ReConfirm, Text3};
    for (QLineEdit* box : {Text1, Text2, Text3}) {
        if (box->text().isEmpty())
            return MessageBox::AboutBox{EnterBoth, box};
    }
    // A character the code page cannot hold would be stored as a substitute, and the password
    // could never be typed again.
    if (auto message = context_.unencodableMessage(QStringLiteral("password"), Text2->text()))
        return MessageBox::AboutBox{*message, Text2};
    return std::nullopt;
}

// The box is ticked or unticked by the click while the dialog asks; once the dialog is closed it
// shows the file's state again, changed or not.
void CredentialsPanel::chkSealDataFile_Click() {
    context_.restartInactivity();
    const bool seal = chkSealDataFile->isChecked();
    sealDialog_ = SealPasswordDialog::ask(
        seal ? SealPasswordDialog::Purpose::Seal : SealPasswordDialog::Purpose::Unseal, this,
        [this, seal](const QString& password) { return changeSeal(seal, password); });
    connect(sealDialog_, &QDialog::finished, this, &CredentialsPanel::showSealState);
}

// The file is re-keyed only for the account's own password. A re-key that fails leaves the file
// as it was and is reported; the dialog stays open in both cases.
bool CredentialsPanel::changeSeal(bool seal, const QString& password) {
    context_.restartInactivity();
    bool changed = false;
    const bool done = context_.attempt([&] {
        const WaitCursor waiting;
        changed = seal ? context_.accounts().seal(password)
                       : context_.accounts().unseal(password, context_.databasePassword());
    });
    if (!done)
        return false;
    MessageBox::show(changed ? (seal ? Sealed : Unsealed) : NotLoginPassword);
    return changed;
}

void CredentialsPanel::showSealState() {
    chkSealDataFile->setChecked(context_.isSealed());
}

void CredentialsPanel::closeSealDialog() {
    if (sealDialog_)
        sealDialog_->reject();
}
