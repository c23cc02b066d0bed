/*
 * Builds the form for the first account and turns its entries into a stored one. The frame starts
 * hidden and is shown from outside. Next runs the checks, the weak-password question and the
 * storing in that order, and a refusal at any of them leaves the form open with its entries. Once
 * the account is stored, the frame hides, the lists are reloaded and profileCreated is emitted.
 * Cancel leads out of the program instead.
 */
#include "ui/start/UserSetUpFrame.h"

#include "ui/widgets/Colors.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Picture.h"
#include "ui/widgets/StrengthLine.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/WeakPasswordWarning.h"
#include "ui/window/Context.h"
#include "ui/window/KeyActions.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// Places one caption and its box, the box 15 twips higher than the caption: a top of 480 puts the
// box at 465. The caption ends at 240 + 2295 = 2535, where the box begins. The buddy link is also
// how keepGapAfterCaptions finds the caption of a box, so a row made without it would not be
// measured.
QLineEdit* addRow(const QString& caption, const QString& name, int top, QWidget* parent) {
    QLineEdit* box = Controls::lineEdit(name, Twips::rect(2535, top - 15, 2280, 345), parent);
    Controls::label(caption, Twips::rect(240, top, 2295, 315), parent)->setBuddy(box);
    return box;
}

// The arrows point at the boxes: wherever the font makes the captions wider than their place,
// the boxes move right (and narrow) so that a gap stays between each arrow and its box.
void keepGapAfterCaptions(QWidget& frame, const QList<QLineEdit*>& boxes) {
    // The first pass finds the right edge of the widest caption. It uses the size hint because the
    // label's own width is fixed and says nothing about how much room the text needs.
    int captions = 0;
    for (const QLineEdit* box : boxes) {
        for (const QLabel* label : frame.findChildren<QLabel*>()) {
            if (label->buddy() == box)
                captions = std::max(captions, label->x() + label->sizeHint().width());
        }
    }
    // One left edge serves every box that moves, so the boxes stay in one column.
    const int left = captions + Twips::toPixels(120);
    for (QLineEdit* box : boxes) {
        // Boxes only ever move right, and their right edge stays put. QRect::right() is x + width
        // - 1, hence the + 1: a box at 170 with width 150 has right() 319, and moved to 180 it
        // gets width 140 and still ends at 319.
        if (left > box->x())
            box->setGeometry(left, box->y(), box->geometry().right() + 1 - left, box->height());
    }
}

} // namespace

UserSetUpFrame::UserSetUpFrame(Context& context, QWidget* parent)
    : QGroupBox(parent), context_(context) {
    setObjectName(QStringLiteral("frameUserSetUp"));
    setGeometry(Twips::rect(0, 0, 11200, 5340));
    setVisible(false);
    // Without a filled background, whatever lies beneath this frame in the window would show
    // through.
    setAutoFillBackground(true);

    auto* picture = new Picture(QStringLiteral("Image3"), QStringLiteral("profile"),
                                Twips::rect(240, 240, 5280, 4200), this);
    picture->setAccessibleName(QStringLiteral("A person with a padlock"));

    frameSetUserProfile = new QGroupBox(QStringLiteral("Create user security profile."), this);
    frameSetUserProfile->setObjectName(QStringLiteral("frameSetUserProfile"));
    frameSetUserProfile->setGeometry(Twips::rect(5780, 360, 5055, 3495));
    // The object name must be set before this call, since the style sheet rule made there selects
    // the frame by that name.
    Colors::setCaptionColor(frameSetUserProfile, Colors::DarkRed);

    txtSetUserName = addRow(QStringLiteral("Create UserName ------->"),
                            QStringLiteral("txtSetUserName"), 480, frameSetUserProfile);
    txtSetUserPass = addRow(QStringLiteral("Create Password -------->"),
                            QStringLiteral("txtSetUserPass"), 960, frameSetUserProfile);
    Controls::maskWithAsterisks(txtSetUserPass);
    lblSetUserPassStrength =
        new StrengthLine(QStringLiteral("lblSetUserPassStrength"), txtSetUserPass,
                         Twips::rect(240, 1335, 4575, 240), frameSetUserProfile);

    auto* line = new QFrame(frameSetUserProfile);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(Twips::rect(120, 1590, 4815, 60));

    txtSetUserConfirmPass =
        addRow(QStringLiteral("Confirm Password ------->"), QStringLiteral("txtSetUserConfirmPass"),
               1680, frameSetUserProfile);
    Controls::maskWithAsterisks(txtSetUserConfirmPass);
    txtEmail = addRow(QStringLiteral("Email-address --->"), QStringLiteral("txtEmail"), 2160,
                      frameSetUserProfile);
    // Runs once all the rows exist. A caption counts only through its box, so a new row has to be
    // added to this list too, or it may be overlapped or fall out of line.
    keepGapAfterCaptions(*frameSetUserProfile,
                         {txtSetUserName, txtSetUserPass, txtSetUserConfirmPass, txtEmail});

    cmdSetUserCancel =
        Controls::button(QStringLiteral("cmdSetUserCancel"), QStringLiteral("Cancel"),
                         Twips::rect(2040, 2820, 1335, 435), frameSetUserProfile);
    connect(cmdSetUserCancel, &QPushButton::clicked, this, &UserSetUpFrame::cmdSetUserCancel_Click);

    cmdSetUserSave = Controls::button(QStringLiteral("cmdSetUserSave"), QStringLiteral("Next >>"),
                                      Twips::rect(3480, 2820, 1335, 435), frameSetUserProfile);
    connect(cmdSetUserSave, &QPushButton::clicked, this, &UserSetUpFrame::cmdSetUserSave_Click);
    KeyActions::onEnter(this, cmdSetUserSave);
    KeyActions::onEscape(this, cmdSetUserCancel);
}

// The checks in their fixed order; only the first that fails is reported, with the box to
// correct. Empty means a text of length zero: nothing is trimmed.
std::optional<MessageBox::AboutBox> UserSetUpFrame::validationMessage() const {
    // Listed as the rows stand on the screen, top to bottom. With both the password and the
    // address empty, only the password is reported; the address gets its turn on the next try.
    const QList<MessageBox::AboutBox> required = {
        {QStringLiteral("Please enter a UserName."), txtSetUserName},
        {QStringLiteral("Please enter a password."), txtSetUserPass},
        {QStringLiteral("Please enter a confirmation password."), txtSetUserConfirmPass},
        {QStringLiteral("Please enter your email address."), txtEmail}};
    for (const MessageBox::AboutBox& missing : required) {
        if (Controls::text(missing.box).isEmpty())
            return missing;
    }
    // Both texts are known to be non-empty here. The comparison is exact, so "Secret" and "secret"
    // do not match.
    if (txtSetUserPass->text() != txtSetUserConfirmPass->text())
        return MessageBox::AboutBox{
            QStringLiteral("Your Password and Confirmation Password does not match."),
            txtSetUserConfirmPass};
    // A character the code page cannot hold would be stored as a substitute, and the password
    // could never be typed again.
    if (auto message =
            context_.unencodableMessage(QStringLiteral("password"), txtSetUserPass->text()))
        return MessageBox::AboutBox{*message, txtSetUserPass};
    // An empty result is the only one that lets cmdSetUserSave_Click go on.
    return std::nullopt;
}

// Each step returns early on refusal, and nothing is stored or hidden before all of them have
// passed. The strength question comes after validation, so it is put only for a password that is
// confirmed and can be encoded.
void UserSetUpFrame::cmdSetUserSave_Click() {
    if (const auto refusal = validationMessage()) {
        MessageBox::show(*refusal);
        return;
    }
    if (!WeakPasswordWarning::accepted(lblSetUserPassStrength->strength()))
        return;
    // When attempt reports failure, the form stays open with its entries, and profileCreated is
    // not emitted, so the user can try again.
    if (!context_.attempt([this] {
            context_.accounts().addAccount(txtSetUserName->text(), txtSetUserPass->text(),
                                           txtEmail->text());
        }))
        return;
    // The inner frame is hidden in its own right, so showing the outer one again is not enough:
    // start-up makes both visible.
    frameSetUserProfile->hide();
    hide();
    // Reloading comes before the signal, as its receivers may count on fresh lists.
    context_.reloadLists();
    emit profileCreated();
}

// There is no way on without a profile: nothing typed is stored, and the context is asked to end
// the program.
void UserSetUpFrame::cmdSetUserCancel_Click() {
    context_.exitProgram();
}
