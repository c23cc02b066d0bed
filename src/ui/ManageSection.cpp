/*
 * Builds the Manage section, with its two large buttons and the panels that lie over them, and
 * opens the credentials panel. The section starts hidden, and its panels are made after the
 * buttons as children of the same box. A click on "Security" first restarts the inactivity timing,
 * then loads the stored account, and only then swaps the buttons for the panel.
 */
#include "ManageSection.h"

#include "Context.h"
#include "Controls.h"
#include "CredentialsPanel.h"
#include "Twips.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// The panel sits at the section's origin with the section's own size, 8430 by 4335 twips, so it
// covers it whole. It starts both hidden and disabled: showing it is not enough to make its
// controls usable.
QGroupBox* makePanel(const QString& name, const QString& caption, QWidget* parent) {
    auto* panel = new QGroupBox(caption, parent);
    panel->setObjectName(name);
    panel->setGeometry(Twips::rect(0, 0, 8430, 4335));
    panel->setVisible(false);
    panel->setEnabled(false);
    return panel;
}

QPushButton* makeBigButton(const QString& name, const QString& caption, const QRect& geometry,
                           QWidget* parent) {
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
    setVisible(false);
    setAutoFillBackground(true);

    cmdPrintControl =
        makeBigButton(QStringLiteral("cmdPrintControl"), QStringLiteral("Print Controls"),
                      Twips::rect(960, 1080, 2895, 1815), this);
    cmdProfile = makeBigButton(QStringLiteral("cmdProfile"), QStringLiteral("Security"),
                               Twips::rect(4575, 1080, 2895, 1815), this);
    frameManageSub1 =
        makePanel(QStringLiteral("frameManageSub1"), QStringLiteral("Print Features"), this);
    frameManageSub2 = new CredentialsPanel(context, this);
    connect(cmdProfile, &QPushButton::clicked, this, &ManageSection::cmdProfile_Click);
}

// "Security": the panel covers the section, showing the account as the data file holds it.
void ManageSection::cmdProfile_Click() {
    context_.restartInactivity();
    // Tested before anything is hidden, so when the account cannot be shown the buttons stay in
    // place.
    if (!frameManageSub2->showStored())
        return;
    cmdPrintControl->hide();
    frameManageSub1->hide();
    cmdProfile->hide();
    frameManageSub2->show();
    frameManageSub2->setEnabled(true);
    // Comes last because a disabled control does not take the focus.
    frameManageSub2->chkChangeUserPass->setFocus();
}
