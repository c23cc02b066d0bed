/*
 * Builds the section and switches it between its three buttons and one of two panels laid over
 * them. A panel's values are loaded first, and only after that succeeds are the buttons hidden and
 * the panel shown, so a failed read leaves the section as it was. The print panel's closed signal
 * brings the buttons back.
 */
#include "ui/manage/ManageSection.h"

#include "ui/manage/CredentialsPanel.h"
#include "ui/manage/PasswordHealthDialog.h"
#include "ui/manage/PrintFeaturesPanel.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Context.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

QPushButton* makeBigButton(const QString& name, const QString& caption, const QRect& geometry,
                           QWidget* parent) {
    // The button's own font is copied, changed and set again, so its family stays and only size
    // and weight differ.
    QPushButton* button = Controls::button(name, caption, geometry, parent);
    QFont font = button->font();
    font.setPointSize(14);
    font.setBold(true);
    button->setFont(font);
    return button;
}

} // namespace

ManageSection::ManageSection(Context& context, QWidget* parent)
    : QGroupBox(QStringLiteral("Manage"), parent), context_(context) {
    setObjectName(QStringLiteral("frameManage"));
    setGeometry(Twips::rect(2520, 120, 8430, 4335));
    // Hidden explicitly, since a child widget otherwise appears together with its parent.
    setVisible(false);
    setAutoFillBackground(true);

    cmdPrintControl =
        makeBigButton(QStringLiteral("cmdPrintControl"), QStringLiteral("Print Controls"),
                      Twips::rect(960, 1080, 2895, 1815), this);
    cmdProfile = makeBigButton(QStringLiteral("cmdProfile"), QStringLiteral("Security"),
                               Twips::rect(4575, 1080, 2895, 1815), this);
    cmdPasswordHealth =
        Controls::button(QStringLiteral("cmdPasswordHealth"), QStringLiteral("Password Health..."),
                         Twips::rect(960, 3585, 2010, 495), this);
    cmdPrintControl->setToolTip(
        QStringLiteral("The sizes of labels and envelopes, and your return address"));
    cmdProfile->setToolTip(
        QStringLiteral("Your user name, password and e-mail address, and sealing the data file"));
    cmdPasswordHealth->setToolTip(
        QStringLiteral("Find weak, reused and empty passwords in the passwords book"));
    // Made after the buttons, so both panels lie above them where they overlap.
    frameManageSub1 = new PrintFeaturesPanel(context, this);
    frameManageSub2 = new CredentialsPanel(context, this);
    connect(cmdPrintControl, &QPushButton::clicked, this, &ManageSection::cmdPrintControl_Click);
    connect(cmdProfile, &QPushButton::clicked, this, &ManageSection::cmdProfile_Click);
    connect(cmdPasswordHealth, &QPushButton::clicked, this,
            &ManageSection::cmdPasswordHealth_Click);
    // The keyboard goes back to the button that opened the panel, not on past the hidden panel.
    connect(frameManageSub1, &PrintFeaturesPanel::closed, this, [this] {
        // Shown first, because a hidden widget cannot take the keyboard focus at once.
        showButtons();
        cmdPrintControl->setFocus(Qt::OtherFocusReason);
    });
}

// "Print Controls": the panel covers the section, showing the settings as the data file holds
// them; what was typed before a Cancel is gone.
void ManageSection::cmdPrintControl_Click() {
    context_.restartInactivity();
    // Returns before anything is hidden, so the buttons stay usable when the settings cannot be
    // loaded.
    if (!context_.attempt([this] { frameManageSub1->load(); }))
        return;
    cmdPrintControl->hide();
    cmdProfile->hide();
    cmdPasswordHealth->hide();
    frameManageSub2->hide();
    frameManageSub1->show();
    // The print panel starts disabled and disables itself again on closing; shown without this,
    // its boxes would take no input.
    frameManageSub1->setEnabled(true);
    frameManageSub1->txtAddLabelWidth->setFocus();
}

// Hides no panel itself: that comes first, as when PrintFeaturesPanel hides before it emits
// closed.
void ManageSection::showButtons() {
    cmdPrintControl->show();
    cmdProfile->show();
    cmdPasswordHealth->show();
}

// "Security": the panel covers the section, showing the account as the data file holds it.
void ManageSection::cmdProfile_Click() {
    context_.restartInactivity();
    // On false the user has already been told by showStored, so nothing is added here.
    if (!frameManageSub2->showStored())
        return;
    cmdPrintControl->hide();
    frameManageSub1->hide();
    cmdProfile->hide();
    cmdPasswordHealth->hide();
    frameManageSub2->show();
    frameManageSub2->setEnabled(true);
    frameManageSub2->chkChangeUserPass->setFocus();
}

// "Password Health": its own window, which the section's buttons leave open.
void ManageSection::cmdPasswordHealth_Click() {
    context_.restartInactivity();
    // The top-level window becomes the dialog's parent, not this section, and open looks among
    // that window's children for a dialog already there.
    PasswordHealthDialog::open(context_, window());
}
