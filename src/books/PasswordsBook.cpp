/*
 * Shows, adds, changes and copies the records of tbl_A, and passes deletions on to Form3. A click
 * on a line selects the matching id in the hidden list, and viewRecord() decrypts that row into
 * two labels of the main form and from there into the edit fields. The label lblCommand holds the
 * mode, ADD or EDIT, which the click or the Add button sets and cmdPasswordSave_Click() reads.
 * writeRecord() encrypts the user name and the password under new keys and clears the mode once
 * the row is written.
 */
#include "PasswordsBook.h"

#include "Form3.h"
#include "cipher/basBlowfishFns.h"
#include "core/App.h"
#include "core/Clipboard.h"
#include "core/Colors.h"
#include "core/Controls.h"
#include "core/DbError.h"
#include "core/EncryptedField.h"
#include "core/Form4.h"
#include "core/MessageBox.h"
#include "core/Recordset.h"
#include "core/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// These texts are both written to lblCommand and compared with it on saving, so the setters and
// the check must share them.
const QString Add = QStringLiteral("ADD");
const QString Edit = QStringLiteral("EDIT");

} // namespace

PasswordsBook::PasswordsBook(Form4& form)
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
                  &form),
      form_(form) {
    // Needs the detail frame made by the BookSection constructor and the form_ reference set
    // above, since it connects signals to the form.
    createDetailFrame();
    connect(list, &QListWidget::itemClicked, this, &PasswordsBook::List1_Click);
    // Activation covers the keyboard, such as Enter on a line. One gesture can raise both signals;
    // the second call just reads the same record again.
    connect(list, &QListWidget::itemActivated, this, &PasswordsBook::List1_Click);
    connect(addButton, &QPushButton::clicked, this, &PasswordsBook::cmdAddPassword_Click);
    connect(deleteButton, &QPushButton::clicked, this, &PasswordsBook::cmdDeletePassword_Click);
}

void PasswordsBook::createDetailFrame() {
    Controls::label(QStringLiteral("Title / URL:"), Twips::rect(120, 240, 4110, 255), detail);
    txtURL = Controls::lineEdit(QStringLiteral("txtURL"), Twips::rect(120, 480, 4110, 330), detail);

    Controls::label(QStringLiteral("User Name:"), Twips::rect(120, 960, 1320, 255), detail);
    cmdCopyUserName = Controls::button(QStringLiteral("cmdCopyUserName"),
                                       QStringLiteral("Copy UserName to Clip Board"),
                                       Twips::rect(1440, 900, 2790, 330), detail);
    cmdCopyUserName->setToolTip(QStringLiteral("Copy User Name to clip board."));
    txtUserName = Controls::lineEdit(QStringLiteral("txtUserName"),
                                     Twips::rect(120, 1260, 4110, 420), detail);

    Controls::label(QStringLiteral("Password:"), Twips::rect(120, 1800, 1320, 255), detail);
    cmdPassCopy = Controls::button(QStringLiteral("cmdPassCopy"),
                                   QStringLiteral("Copy Password to Clip Board"),
                                   Twips::rect(1440, 1740, 2790, 330), detail);
    cmdPassCopy->setToolTip(QStringLiteral("Copy Password to clip board"));
    txtPassword = Controls::lineEdit(QStringLiteral("txtPassword"),
                                     Twips::rect(120, 2100, 4110, 420), detail);

    // The user name and the password in large blue type; the password is shown in the clear.
    QFont large = txtUserName->font();
    large.setPointSize(12);
    large.setBold(true);
    for (QLineEdit* secret : {txtUserName, txtPassword}) {
        secret->setFont(large);
        Colors::setForeColor(secret, Colors::Blue);
    }

    Controls::label(QStringLiteral("Comments:"), Twips::rect(120, 2640, 3000, 255), detail);
    txtPasswordComment = new QPlainTextEdit(detail);
    txtPasswordComment->setObjectName(QStringLiteral("txtPasswordComment"));
    txtPasswordComment->setGeometry(Twips::rect(120, 2880, 3000, 1335));

    cmdPasswordSave = Controls::button(QStringLiteral("cmdPasswordSave"), QStringLiteral("Save"),
                                       Twips::rect(3240, 3600, 855, 615), detail);

    connect(cmdPasswordSave, &QPushButton::clicked, this, &PasswordsBook::cmdPasswordSave_Click);
    connect(cmdCopyUserName, &QPushButton::clicked, this, &PasswordsBook::cmdCopyUserName_Click);
    connect(cmdPassCopy, &QPushButton::clicked, this, &PasswordsBook::cmdPassCopy_Click);
    // Typing counts as activity.
    connect(txtUserName, &QLineEdit::textEdited, &form_, &Form4::TimerReset);
    connect(txtPassword, &QLineEdit::textEdited, &form_, &Form4::TimerReset);
    // QPlainTextEdit has no textEdited signal. textChanged also fires when the program sets or
    // clears the text, so filling this field resets the timer as well, unlike the two line edits
    // above.
    connect(txtPasswordComment, &QPlainTextEdit::textChanged, &form_, &Form4::TimerReset);
}

// ---- View ----

void PasswordsBook::List1_Click() {
    form_.TimerReset();
    detail->setEnabled(true);
    const int row = list->currentRow();
    if (row < 0)
        return;
    // This selection does more than feed viewRecord(): writeRecord() takes the id from it again on
    // saving, so it decides which row an edit overwrites.
    idList->setCurrentRow(row);
    form_.lblCommand->setText(Edit);
    try {
        viewRecord(idList->currentItem()->text());
    } catch (const std::exception& error) {
        // The catch is wider than the one for saving: any standard exception from the query or
        // from opening a field becomes a message instead of leaving the slot.
        MessageBox::show(QStringLiteral("The entry could not be read from the data file.\n\n%1")
                             .arg(QString::fromUtf8(error.what())));
    }
}

void PasswordsBook::viewRecord(const QString& id) {
    const CodePage& codePage = form_.app().codePage;
    Recordset record(form_.app().dbConnection, QStringLiteral("SELECT * FROM tbl_A WHERE z_id = ?"),
                     {id.toLongLong()});
    if (!record.isNull(QStringLiteral("z_d")))
        txtPasswordComment->setPlainText(record.text(QStringLiteral("z_d")));
    // Each encrypted column is opened with its own key column: z_a with z_f for the user name, z_b
    // with z_e for the password. writeRecord() must keep the same pairs. Both are opened before
    // the frame is shown, so an exception here does not bring it up.
    form_.lblUsername->setText(
        EncryptedField::open(record, QStringLiteral("z_a"), QStringLiteral("z_f"), codePage));
    form_.lblPassword->setText(
        EncryptedField::open(record, QStringLiteral("z_b"), QStringLiteral("z_e"), codePage));
    txtURL->setText(list->currentItem()->text());
    detail->show();
    txtURL->show();
    cmdCopyUserName->show();
    cmdPassCopy->show();
    txtUserName->setText(form_.lblUsername->text());
    txtPassword->setText(form_.lblPassword->text());
}

// ---- Add and save ----

void PasswordsBook::cmdAddPassword_Click() {
    form_.TimerReset();
    form_.lblCommand->setText(Add);
    txtPassword->clear();
    txtPasswordComment->clear();
    txtURL->clear();
    txtUserName->clear();
    detail->setTitle(QString());
    detail->show();
    detail->setEnabled(true);
    // The copy buttons read the form's labels, not the edit fields, and adding a record does not
    // fill those labels. The buttons stay hidden until viewRecord() has set them.
    cmdCopyUserName->hide();
    cmdPassCopy->hide();
}

// Returns the first problem found, or an empty optional when the record may be saved. Text is not
// trimmed, so a single space passes as filled in. Only the user name and the password are checked
// for characters the code page lacks, because only these two go through it when they are
// encrypted.
std::optional<QString> PasswordsBook::validationMessage() const {
    if (txtPassword->text().isEmpty() || txtURL->text().isEmpty() || txtUserName->text().isEmpty())
        return QStringLiteral("Please enter a Password, username, and title / URL.");
    if (auto message = form_.unencodableMessage(QStringLiteral("user name"), txtUserName->text()))
        return message;
    return form_.unencodableMessage(QStringLiteral("password"), txtPassword->text());
}

void PasswordsBook::cmdPasswordSave_Click() {
    form_.TimerReset();
    if (const auto message = validationMessage()) {
        MessageBox::show(*message);
        return;
    }
    const QString mode = form_.lblCommand->text();
    // The mode is empty after a successful save, so another save does nothing until a line is
    // clicked or Add is pressed.
    if (mode != Add && mode != Edit)
        return;
    try {
        writeRecord(mode);
    } catch (const DbError& error) {
        // The frame stays open with the typed text, and the mode is still set because
        // writeRecord() clears it last, so the user can press Save again.
        form_.reportWriteFailure(error);
        return;
    }
    detail->hide();
    // A changed record keeps its old line until the next reload; a new one is listed at once.
    if (mode == Add) {
        // The lists are emptied first because fill() appends; reloading over the old lines would
        // show them twice.
        form_.emptyAllLists();
        form_.Form_Activate();
    }
}

// Writes the record in one statement: a refused write leaves the row as it was.
void PasswordsBook::writeRecord(const QString& mode) {
    const CodePage& codePage = form_.app().codePage;
    // Both keys are made anew on every save, even if only the comment changed, so the user name
    // and the password are always encrypted again along with them.
    const QByteArray keyE = TextToKeyBytes(form_.randomStringGenerator(), codePage);
    const QByteArray keyF = TextToKeyBytes(form_.randomStringGenerator(), codePage);
    const QString userName = EncryptedField::seal(txtUserName->text(), keyF, codePage);
    const QString password = EncryptedField::seal(txtPassword->text(), keyE, codePage);

    // Shared by both modes so that they write the same columns. A key and the text sealed with it
    // must reach the row together: a new z_e beside an old z_b could no longer be decrypted. Hence
    // all values are set before the single update().
    const auto assign = [&](Recordset& record) {
        record.setValue(QStringLiteral("z_a"), userName);
        record.setValue(QStringLiteral("z_c"), txtURL->text());
        record.setValue(QStringLiteral("z_d"), txtPasswordComment->toPlainText());
        record.setValue(QStringLiteral("z_e"), keyE);
        record.setValue(QStringLiteral("z_f"), keyF);
        record.setValue(QStringLiteral("z_b"), password);
        record.update();
    };
    if (mode == Edit) {
        const QListWidgetItem* selected = idList->currentItem();
        if (!selected || selected->text().isEmpty())
            return; // nothing selected: nothing written, the mode stays
        Recordset record(form_.app().dbConnection,
                         QStringLiteral("SELECT * FROM tbl_A WHERE z_id = ?"),
                         {selected->text().toLongLong()});
        assign(record);
    } else {
        // A new row has no id to look up, so the record set is opened for inserting, and addNew()
        // comes before the values are assigned.
        Recordset record = Recordset::forInsert(form_.app().dbConnection, QStringLiteral("tbl_A"));
        record.addNew();
        assign(record);
    }
    // Reached only after update() has returned; an exception skips it and keeps the mode for
    // another try.
    form_.lblCommand->clear();
}

// ---- Copy and delete ----

void PasswordsBook::cmdCopyUserName_Click() {
    form_.TimerReset();
    // Copies the value as last read from the data file, so a change typed into the field but not
    // yet saved is not what lands on the clipboard.
    Clipboard::putSecret(form_.lblUsername->text());
}

void PasswordsBook::cmdPassCopy_Click() {
    form_.TimerReset();
    Clipboard::putSecret(form_.lblPassword->text());
}

void PasswordsBook::cmdDeletePassword_Click() {
    // The number must match Form3::tableOf(), where 1 stands for tbl_A, the table this book reads
    // and writes. Another number would delete the row with the same id from a different book.
    form_.form3->requestDelete(*this, 1);
}
