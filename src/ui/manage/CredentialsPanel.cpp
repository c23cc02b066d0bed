#include "ui/manage/CredentialsPanel.h"

#include "ui/widgets/Colors.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/PasswordGeneratorDialog.h"
#include "ui/widgets/StrengthLine.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/WeakPasswordWarning.h"
#include "ui/window/Context.h"
#include "ui/window/KeyActions.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The read-only boxes are grey like an inactive window border, the editable ones white, and a
// stored change shows in light pink until the check box is used again.
const QColor InactiveBorder{212, 208, 200};
const QColor CaptionText{255, 255, 255};
const QColor Stored{255, 192, 192};
// The read-only boxes are there to be read: their text stays dark enough on grey and pink.
const QColor ReadOnlyText{80, 80, 80};

QColor menuColor() {
    return QApplication::palette("QMenu").color(QPalette::Window);
}

const QString ReConfirm = QStringLiteral("Please re-confirm your password.");
const QString EnterBoth = QStringLiteral("Please enter a UserName and Password.");
const QString NoAccount = QStringLiteral("No security profile was found in the data file.");
const QString RowGone = QStringLiteral("The security profile is no longer in the data file, so "
                                       "nothing was saved.");

void setBoxColor(QLineEdit* box, const QColor& color) {
    Colors::setBackColor(box, color);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, ReadOnlyText);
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
    cmdGenerateNewPassword =
        Controls::button(QStringLiteral("cmdGenerateNewPassword"), QStringLiteral("New..."),
                         Twips::rect(5955, 1410, 690, 345), this);
    cmdGenerateNewPassword->setToolTip(QStringLiteral("Propose a new password"));
    cmdGenerateNewPassword->setAccessibleName(QStringLiteral("Propose a new password"));
    connect(cmdGenerateNewPassword, &QPushButton::clicked, this,
            &CredentialsPanel::cmdGenerateNewPassword_Click);
    QWidget::setTabOrder(Text2, cmdGenerateNewPassword); // it sits beside the password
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

// Switches between read-only and editable; typing in the boxes is not activity.
void CredentialsPanel::chkChangeUserPass_Click() {
    const bool editable = chkChangeUserPass->isChecked();
    for (QLineEdit* box : {Text1, Text2, Text7}) {
        box->setEnabled(editable);
        setBoxColor(box, editable || box == Text7 ? CaptionText : InactiveBorder);
    }
    for (QWidget* control :
         QList<QWidget*>{lblConfirmNewPass, Text3, cmdGenerateNewPassword, Command11, Command12})
        control->setVisible(editable);
}

// What was typed is put aside: the boxes show the stored account again, and the confirmation,
// which is never stored, is emptied.
void CredentialsPanel::Command11_Click() {
    context_.restartInactivity();
    leaveEditing();
    showStored();
}

void CredentialsPanel::Command12_Click() {
    context_.restartInactivity();
    if (const auto message = validationMessage()) {
        MessageBox::show(*message);
        return;
    }
    if (Text2->text() != storedPassword_ &&
        !WeakPasswordWarning::accepted(lblProfilePasswordStrength->strength()))
        return;
    bool written = false;
    if (!context_.attempt([&] {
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

// The checks in their fixed order; only the first that fails is reported. The confirmation is
// compared first, so a mismatch is reported even when a box is empty.
std::optional<QString> CredentialsPanel::validationMessage() const {
    if (Text2->text() != Text3->text())
        return ReConfirm;
    if (Text1->text().isEmpty() || Text2->text().isEmpty() || Text3->text().isEmpty())
        return EnterBoth;
    // A character the code page cannot hold would be stored as a substitute, and the password
    // could never be typed again.
    return context_.unencodableMessage(QStringLiteral("password"), Text2->text());
}
