#include "support/TestApp.h"
#include "support/Ui.h"

#include "cipher/basBlfArrays.h"
#include "cipher/basBlowfishFns.h"
#include "data/books/BookDescriptor.h"
#include "data/books/BookStore.h"
#include "data/db/DbConnection.h"
#include "ui/books/BookListView.h"
#include "ui/books/BookSection.h"
#include "ui/window/Form4.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

namespace {

const QString User = QStringLiteral("alice");
const QString Password = QStringLiteral("Secret1");

// The section button of each book that holds encrypted fields.
const QList<std::pair<const BookDescriptor*, const char*>> EncryptedBooks = {
    {&Books::passwords(), "Command1"},
    {&Books::phones(), "Command2"},
    {&Books::emails(), "Command3"},
    {&Books::addresses(), "Command4"}};

// One entry in each of those books, every field filled; the values of the encrypted fields are
// the secrets the lock must leave behind nowhere.
QStringList addEntries(TestApp& test) {
    QStringList secrets;
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    for (const auto& [book, button] : EncryptedBooks) {
        BookRecord record;
        for (const FieldDescriptor& field : book->fields) {
            const QString value = QStringLiteral("%1 of %2 %3")
                                      .arg(field.name, book->table)
                                      .arg(field.encrypted() ? "hidden" : "open");
            record.set(field.column, value);
            if (field.encrypted())
                secrets << value;
        }
        BookStore(db, *book, test.app.codePage, randomKeyString).insert(record);
    }
    return secrets;
}

BookSection* sectionOf(Form4& form, const BookDescriptor& book) {
    for (BookSection* section : form.bookSections()) {
        if (&section->descriptor() == &book)
            return section;
    }
    return nullptr;
}

// Every text any widget of the program holds, shown or hidden.
QStringList heldTexts() {
    QStringList texts;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            texts << box->text();
        else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget))
            texts << multi->toPlainText();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
    }
    return texts;
}

// The secrets that some text holds.
QStringList secretsIn(const QStringList& texts, const QStringList& secrets) {
    QStringList found;
    for (const QString& secret : secrets) {
        if (std::any_of(texts.cbegin(), texts.cend(),
                        [&secret](const QString& text) { return text.contains(secret); }))
            found << secret;
    }
    return found;
}

} // namespace

class TestLockForgets : public QObject {
    Q_OBJECT

  private slots:
    // After the lock no box, hidden or shown, holds a value decrypted before it: the viewed
    // entries of every book, the credentials panel's password and user name. The cipher's key
    // schedule is back to its initial tables. The next login reads everything again.
    void theLockLeavesNothingDecryptedBehind() {
        TestApp test;
        test.addAccount(User, Password);
        QStringList secrets = addEntries(test);
        Form4& form = test.startLoggedIn(User, Password);
        for (const auto& [book, button] : EncryptedBooks) {
            Ui::click(form, button);
            Ui::clickRow(sectionOf(form, *book)->list, 0);
        }
        Ui::click(form, "Command6");
        Ui::click(form, "cmdProfile");
        QCOMPARE(Ui::find<QLineEdit>(form, "Text2")->text(), Password);
        secrets << Password;
        // Every secret was on screen, or in a hidden box, before the lock.
        QCOMPARE(secretsIn(heldTexts(), secrets), secrets);

        form.Timer4_Timer();
        QVERIFY(Ui::shown(form, "frameLogin"));
        QCOMPARE(secretsIn(heldTexts(), secrets), QStringList());
        QVERIFY(Ui::find<QLineEdit>(form, "Text1")->text().isEmpty());
        BlowfishState initial;
        BlowfishLoadInitialTables(initial);
        QVERIFY(blowfishState().P == initial.P && blowfishState().S == initial.S);
        QVERIFY(test.messages.texts().isEmpty());

        Ui::type(form, "txtLoginName", User);
        Ui::type(form, "txtLoginPass", Password);
        Ui::click(form, "cmdLogin");
        Ui::click(form, "Command1");
        BookSection* passwords = sectionOf(form, Books::passwords());
        QCOMPARE(Ui::lines(passwords->list).size(), 1);
        Ui::clickRow(passwords->list, 0);
        QCOMPARE(Ui::find<QLineEdit>(form, "txtPassword")->text(),
                 QStringLiteral("password of tbl_A hidden"));
    }
};

QTEST_MAIN(TestLockForgets)
#include "tst_lockforgets.moc"
