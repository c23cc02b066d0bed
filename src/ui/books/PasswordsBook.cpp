#include "ui/books/PasswordsBook.h"

#include "data/books/BookDescriptor.h"
#include "ui/books/BookListModel.h"
#include "ui/books/BookListView.h"
#include "ui/widgets/ClipboardNote.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/PasswordGeneratorDialog.h"
#include "ui/widgets/RevealButton.h"
#include "ui/widgets/SecretClipboard.h"
#include "ui/widgets/StrengthLine.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Context.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Opening the passwords empties the phone boxes, the business card and the address card. Where
// another book's button names the passwords, it empties the title, the user name and the
// password, but not the comment.
SectionControls passwordsSectionControls() {
    return {.detailOnEntry = SectionControls::Detail::HiddenDisabled,
            .placedOnEntry = true,
            .otherBooksEmptiedOnEntry = {&Books::phones(), &Books::businessCards(),
                                         &Books::addresses()},
            .emptiedByOtherBooks = {"txtPassword", "txtURL", "txtUserName"}};
}

} // namespace

PasswordsBook::PasswordsBook(Context& context, QLabel* lblUsername, QLabel* lblPassword,
                             QWidget* parent)
    : BookSection({"framePasswordMain",
                   "Passwords",
                   "List1",
                   "List1support",
                   "cmdAddPassword",
                   "cmdDeletePassword",
                   {},
                   {},
                   "Frame2",
                   "Timer_Password"},
                  Books::passwords(), context, parent),
      lblUsername_(lblUsername), lblPassword_(lblPassword) {
    createDetailFrame();
    bindFields();
    setSectionControls(passwordsSectionControls());
    alsoSearch(QStringLiteral("z_a"));
    connect(list, &BookListView::rowChosen, this, [this] { act([this] { List1_Click(); }); });
    onClick(addButton, [this] { cmdAddPassword_Click(); });
    onClick(deleteButton, [this] { cmdDeletePassword_Click(); });
    onClick(cmdPasswordSave, [this] { cmdPasswordSave_Click(); });
    onClick(cmdCopyUserName, [this] { cmdCopyUserName_Click(); });
    onClick(cmdPassCopy, [this] { cmdPassCopy_Click(); });
    onClick(cmdGeneratePassword, [this] { cmdGeneratePassword_Click(); });
    setEditorActions(cmdPasswordSave, [this] { closeDetail(); });
    // The reload empties the copy buffers together with the lists. A password shown in the
    // clear is masked again when the entry changes, and at the lock.
    connect(&model(), &QAbstractItemModel::modelReset, this, [this] {
        buffered_.reset();
        cmdRevealPassword->conceal();
    });
    connect(&context, &Context::locking, cmdRevealPassword, &RevealButton::conceal);
}

void PasswordsBook::createDetailFrame() {
    QLabel* caption =
        Controls::label(QStringLiteral("Title / URL:"), Twips::rect(120, 240, 4110, 255), detail);
    txtURL = Controls::lineEdit(QStringLiteral("txtURL"), Twips::rect(120, 480, 4110, 330), detail);
    caption->setBuddy(txtURL);

    caption =
        Controls::label(QStringLiteral("User Name:"), Twips::rect(120, 960, 1320, 255), detail);
    cmdCopyUserName = Controls::button(QStringLiteral("cmdCopyUserName"),
                                       QStringLiteral("Copy UserName to Clip Board"),
                                       Twips::rect(1440, 900, 2790, 330), detail);
    cmdCopyUserName->setToolTip(QStringLiteral("Copy User Name to clip board."));
    txtUserName = Controls::lineEdit(QStringLiteral("txtUserName"),
                                     Twips::rect(120, 1260, 4110, 420), detail);
    caption->setBuddy(txtUserName);

    caption =
        Controls::label(QStringLiteral("Password:"), Twips::rect(120, 1800, 1320, 255), detail);
    cmdPassCopy = Controls::button(QStringLiteral("cmdPassCopy"),
                                   QStringLiteral("Copy Password to Clip Board"),
                                   Twips::rect(1440, 1740, 2790, 330), detail);
    cmdPassCopy->setToolTip(QStringLiteral("Copy Password to clip board"));
    txtPassword = Controls::lineEdit(QStringLiteral("txtPassword"),
                                     Twips::rect(120, 2100, 2760, 420), detail);
    caption->setBuddy(txtPassword);
    cmdRevealPassword = new RevealButton(QStringLiteral("cmdRevealPassword"), txtPassword,
                                         Twips::rect(2940, 2100, 660, 420), detail);
    cmdGeneratePassword =
        Controls::button(QStringLiteral("cmdGeneratePassword"), QStringLiteral("New..."),
                         Twips::rect(3660, 2100, 570, 420), detail);
    cmdGeneratePassword->setToolTip(QStringLiteral("Propose a new password"));
    txtPassword->resize(cmdGeneratePassword->x() - Twips::toPixels(60) - txtPassword->x(),
                        txtPassword->height());
    lblPasswordStrength = new StrengthLine(QStringLiteral("lblPasswordStrength"), txtPassword,
                                           Twips::rect(120, 2535, 4110, 240), detail);

    // The user name and the password in large blue type; the password masked until revealed.
    QFont large = txtUserName->font();
    large.setPointSize(12);
    large.setBold(true);
    for (QLineEdit* secret : {txtUserName, txtPassword}) {
        secret->setFont(large);
        Colors::setForeColor(secret, Colors::Blue);
    }

    caption =
        Controls::label(QStringLiteral("Comments:"), Twips::rect(120, 2790, 3000, 255), detail);
    txtPasswordComment = new QPlainTextEdit(detail);
    txtPasswordComment->setObjectName(QStringLiteral("txtPasswordComment"));
    caption->setBuddy(txtPasswordComment);
    txtPasswordComment->setGeometry(Twips::rect(120, 3045, 3000, 1170));

    cmdPasswordSave = Controls::button(QStringLiteral("cmdPasswordSave"), QStringLiteral("Save"),
                                       Twips::rect(3240, 3600, 855, 615), detail);

    lblCopied = new ClipboardNote(context().clipboard(), QStringLiteral("lblCopied"),
                                  Twips::rect(3180, 3045, 1050, 540), detail);
}

// ---- View ----

// The copy buffers take the decrypted user name and password; the title comes from the stored
// record, so that a save after a rename keeps the new title.
void PasswordsBook::List1_Click() {
    detail->setEnabled(true);
    cmdRevealPassword->conceal();
    const auto record = readSelected();
    if (!record)
        return;
    showRecord(*record);
    lblUsername_->setText(record->text(QStringLiteral("z_a")));
    lblPassword_->setText(record->text(QStringLiteral("z_b")));
    buffered_ = selectedId();
    detail->show();
    txtURL->show();
    cmdCopyUserName->show();
    cmdPassCopy->show();
}

// ---- Add and save ----

void PasswordsBook::cmdAddPassword_Click() {
    context().setMode(EditMode::Add);
    cmdRevealPassword->conceal();
    emptyFields();
    detail->setTitle(QString());
    detail->show();
    detail->setEnabled(true);
    cmdCopyUserName->hide();
    cmdPassCopy->hide();
}

// A new or changed record is listed at once, as saved, and selected.
void PasswordsBook::cmdPasswordSave_Click() {
    if (save(typedRecord()) == Saved::Nothing)
        return;
    detail->hide();
    reloadShowingSaved();
}

// ---- Copy and delete ----

void PasswordsBook::cmdCopyUserName_Click() {
    copySelected(*lblUsername_, QStringLiteral("z_a"));
}

void PasswordsBook::cmdPassCopy_Click() {
    copySelected(*lblPassword_, QStringLiteral("z_b"));
}

// The entry the list shows as selected is copied: from the copy buffers when it is the one last
// viewed, which is what the view decrypted and not what its box holds now; otherwise it is read
// for the copy, and the editor keeps what it holds.
void PasswordsBook::copySelected(const QLabel& buffer, const QString& column) {
    const std::optional<qint64> id = selectedId();
    if (!id) {
        askToSelect();
        return;
    }
    if (id == buffered_) {
        copy(buffer.text());
        return;
    }
    if (const auto record = readRecord(*id, selectedLine()))
        copy(record->text(column));
}

void PasswordsBook::copy(const QString& text) {
    context().clipboard().put(text);
    lblCopied->showCopied();
}

// The proposal goes into the password box; nothing is saved until Save.
void PasswordsBook::cmdGeneratePassword_Click() {
    PasswordGeneratorDialog::offer(this, [this](const QString& proposal, double bits) {
        lblPasswordStrength->setGenerated(proposal, bits);
    });
}

void PasswordsBook::cmdDeletePassword_Click() {
    askToDelete();
}
