/*
 * Builds the agreement screen and takes the user's answer. Next is locked until the box is ticked;
 * it then stores the acceptance with the current time, takes the frame away and emits accepted().
 * Cancel ends the program instead. The frame starts hidden, so whoever owns it has to show it.
 */
#include "ui/start/AgreementFrame.h"

#include "ui/widgets/Controls.h"
#include "ui/widgets/Picture.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Context.h"
#include "ui/window/KeyActions.h"

#include <QCheckBox>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QPushButton>

AgreementFrame::AgreementFrame(Context& context, QWidget* parent)
    : QGroupBox(parent), context_(context) {
    setObjectName(QStringLiteral("frameAgreement"));
    setGeometry(Twips::rect(0, 0, 11200, 5340));
    setVisible(false);
    setAutoFillBackground(true);

    auto* picture = new Picture(QStringLiteral("Image2"), QStringLiteral("agreement"),
                                Twips::rect(240, 240, 5040, 4200), this);
    picture->setAccessibleName(QStringLiteral("A written agreement"));

    txtLegal = new QPlainTextEdit(this);
    txtLegal->setObjectName(QStringLiteral("txtLegal"));
    txtLegal->setGeometry(Twips::rect(5520, 240, 5400, 3480));
    txtLegal->setReadOnly(true);
    // A caret shows where the focus is, and the keys move through the text and select in it.
    txtLegal->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    txtLegal->setAccessibleName(QStringLiteral("Terms and conditions"));
    txtLegal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The background takes the button colour, so the read-only text does not look like a field to
    // type in.
    QPalette face = txtLegal->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    txtLegal->setPalette(face);

    chkAgree = new QCheckBox(QStringLiteral("I agree to the above terms and conditions."), this);
    chkAgree->setObjectName(QStringLiteral("chkAgree"));
    chkAgree->setGeometry(Twips::rect(5520, 3780, 5400, 315));
    // The handler ticks the box itself; setChecked() does not emit clicked, so it is not called
    // again from within.
    connect(chkAgree, &QCheckBox::clicked, this, &AgreementFrame::chkAgree_Click);

    cmdAgreementCancel =
        Controls::button(QStringLiteral("cmdAgreementCancel"), QStringLiteral("Cancel"),
                         Twips::rect(8040, 4200, 1335, 435), this);
    connect(cmdAgreementCancel, &QPushButton::clicked, this,
            &AgreementFrame::cmdAgreementCancel_Click);

    // The right edge, 9585 + 1335 = 10920, lines up with that of the text, 5520 + 5400.
    cmdAgreementNext =
        Controls::button(QStringLiteral("cmdAgreementNext"), QStringLiteral("Next >>"),
                         Twips::rect(9585, 4200, 1335, 435), this);
    cmdAgreementNext->setEnabled(false);
    connect(cmdAgreementNext, &QPushButton::clicked, this, &AgreementFrame::cmdAgreementNext_Click);
    KeyActions::onEnter(this, cmdAgreementNext);
    KeyActions::onEscape(this, cmdAgreementCancel);
}

// Once ticked the box stays ticked.
void AgreementFrame::chkAgree_Click() {
    chkAgree->setChecked(true);
    // Next must be enabled before it is given the focus, as a disabled widget cannot take it.
    cmdAgreementNext->setEnabled(true);
    // The box can no longer take the focus; Next, not Cancel, is where it goes.
    cmdAgreementNext->setFocus(Qt::OtherFocusReason);
    chkAgree->setEnabled(false);
}

void AgreementFrame::cmdAgreementNext_Click() {
    // When the acceptance cannot be stored the frame stays as it is, with Next still enabled for
    // another try.
    if (!context_.attempt(
            [this] { context_.accounts().acceptAgreement(QDateTime::currentDateTime()); }))
        return;
    hide();
    setEnabled(false);
    // Emitted last, so that receivers find the acceptance stored and the frame hidden.
    emit accepted();
}

void AgreementFrame::cmdAgreementCancel_Click() {
    context_.exitProgram();
}
