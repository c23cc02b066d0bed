#include "support/TestApp.h"
#include "support/Ui.h"

#include "cipher/basBlowfish.h"
#include "cipher/basBlowfishFns.h"
#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"
#include "ui/books/Form3.h"
#include "ui/window/Form4.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

// The phone book and the e-mail list work alike; every test runs on both, as a user would.

namespace {

// What the two books call their controls, columns and messages.
struct BookNames {
    const char* button;
    const char* list;
    const char* add;
    const char* remove;
    const char* save;
    const char* detail;
    const char* blink;
    const char* nameBox;
    const char* valueBox;
    const char* commentBox;
    QString table;
    QString valueKey; // the key column of z_b
    int number;
    QString required;
    QString valueName;
};

// clang-format off
const BookNames Phones{
    "Command2", "List2", "cmdAddPhone", "cmdDeletePhone", "cmdPhoneSave", "framePhoneSub",
    "Timer_Phone", "txtPhoneDescription", "txtPhone", "txtPhoneComments",
    "tbl_B", "z_e", 2, "Please enter a phone number and description.", "phone number"};

const BookNames Emails{
    "Command3", "List3", "cmdEmailAdd", "cmdEmailDelete", "cmdEmailSave", "frameEmailSub",
    "Timer_Email", "txtEmailTitle", "txtEmailAddress", "txtEmailComments",
    "tbl_C", "z_c", 3, "Please enter an email address and name.", "e-mail address"};
// clang-format on

const BookNames& bookNamed(const QString& name) {
    return name == QLatin1String("phones") ? Phones : Emails;
}

// Every character of the box that cannot be stored, named at once.
QString refusal(const QString& field, const QStringList& characters) {
    const bool one = characters.size() == 1;
    return QStringLiteral("%1 cannot be stored in an encrypted field: %2\n\nPlease replace %3 in "
                          "the %4.")
        .arg(one ? "This character" : "These characters", characters.join(u' '),
             one ? "it" : "them", field);
}

struct Stored {
    qint64 id;
    QString name;
    QString cipherValue, cipherComment;
    QByteArray valueKey, commentKey;
    QString value, comment;
};

// A stored cipher text decrypted under the key the row holds beside it.
QString decrypted(TestApp& test, const QString& cipherText, const QByteArray& key) {
    if (!BlowfishSetKey(key))
        qFatal("stored key refused");
    return DecryptText(cipherText, test.app.codePage);
}

// The book's rows as the data file holds them: the value decrypted under its own key column,
// the comment under z_f.
QList<Stored> storedRecords(TestApp& test, const BookNames& book) {
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    QList<Stored> rows;
    for (Recordset r(db, QStringLiteral("SELECT * FROM %1 ORDER BY z_id").arg(book.table));
         !r.eof(); r.moveNext()) {
        Stored s{r.integer("z_id"),
                 r.text("z_a"),
                 r.text("z_b"),
                 r.text("z_d"),
                 r.bytes(book.valueKey),
                 r.bytes("z_f"),
                 {},
                 {}};
        s.value = decrypted(test, s.cipherValue, s.valueKey);
        s.comment = decrypted(test, s.cipherComment, s.commentKey);
        rows << s;
    }
    return rows;
}

class Book {
  public:
    Book(TestApp& test, const BookNames& names)
        : test(test), names(names), form(test.startLoggedIn()) {
        Ui::click(form, names.button);
    }

    void add(const QString& name, const QString& value, const QString& comment = {}) {
        Ui::click(form, names.add);
        fill(name, value, comment);
        Ui::click(form, names.save);
    }
    void fill(const QString& name, const QString& value, const QString& comment) {
        Ui::type(form, names.nameBox, name);
        Ui::type(form, names.valueBox, value);
        commentBox()->clear();
        Ui::type(commentBox(), comment);
    }
    void view(int row) { Ui::clickRow(form, names.list, row); }
    void save() { Ui::click(form, names.save); }

    QString name() { return Ui::find<QLineEdit>(form, names.nameBox)->text(); }
    QString value() { return Ui::find<QLineEdit>(form, names.valueBox)->text(); }
    QString comment() { return commentBox()->toPlainText(); }
    QPlainTextEdit* commentBox() { return Ui::find<QPlainTextEdit>(form, names.commentBox); }
    QString caption() { return Ui::find<QGroupBox>(form, names.detail)->title(); }
    bool detailShown() { return Ui::shown(form, names.detail); }
    QString mode() { return Ui::find<QLabel>(form, "lblCommand")->text(); }
    QStringList list() { return Ui::lines(form, names.list); }
    QTimer* blink() { return Ui::find<QTimer>(form, names.blink); }
    QList<Stored> stored() { return storedRecords(test, names); }

    TestApp& test;
    const BookNames& names;
    Form4& form;
};

void bookRows() {
    QTest::addColumn<QString>("book");
    QTest::newRow("phones") << "phones";
    QTest::newRow("emails") << "emails";
}

} // namespace

class TestContactBooks : public QObject {
    Q_OBJECT

  private slots:
    void addViewEditAsAUserWould_data() { bookRows(); }
    void addViewEditAsAUserWould() {
        QFETCH(QString, book);
        TestApp test;
        Book b(test, bookNamed(book));
        // Characters with a meaning in a query are stored and shown back unchanged.
        const QString tricky = QStringLiteral("'1'; DROP TABLE x; -- \"2\"");
        b.add(QStringLiteral("Zoe"), QStringLiteral("555-0100"));
        b.add(QStringLiteral("Alf"), tricky, QStringLiteral("two\nlines"));

        QVERIFY(test.messages.messages().isEmpty());
        QCOMPARE(b.list(), QStringList({"Alf", "Zoe"}));
        QVERIFY(!b.detailShown());
        QCOMPARE(b.mode(), QString());
        QCOMPARE(Ui::selectedRow(b.form, b.names.list), 0); // the record just added

        const QList<Stored> first = b.stored();
        QCOMPARE(first.size(), 2);
        QCOMPARE(first[0].name, QStringLiteral("Zoe"));
        QCOMPARE(first[0].value, QStringLiteral("555-0100"));
        QCOMPARE(first[0].cipherValue.size(), 16); // 8 characters take two pieces
        // The empty comment is the encryption of the empty text, one piece of 8 characters.
        QCOMPARE(first[0].comment, QString());
        QCOMPARE(first[0].cipherComment.size(), 8);
        QCOMPARE(first[0].valueKey.size(), 16);
        QCOMPARE(first[0].commentKey.size(), 16);
        QVERIFY(first[0].valueKey != first[0].commentKey);
        QCOMPARE(first[1].value, tricky);
        QCOMPARE(first[1].comment, QStringLiteral("two\nlines"));

        b.view(0);
        QCOMPARE(b.mode(), QStringLiteral("EDIT"));
        QVERIFY(b.detailShown());
        QCOMPARE(b.caption(), QString());
        QCOMPARE(b.name(), QStringLiteral("Alf"));
        QCOMPARE(b.value(), tricky);
        QCOMPARE(b.comment(), QStringLiteral("two\nlines"));
        b.view(1);
        QCOMPARE(b.value(), QStringLiteral("555-0100"));
        QCOMPARE(b.comment(), QString());

        // Rename and save: the list shows the new name in its place and keeps it selected,
        // also after going to another book and back; viewing the row again shows the stored
        // name, so a second save keeps the rename.
        Ui::type(b.form, b.names.nameBox, QStringLiteral("Aaron"));
        b.save();
        QVERIFY(test.messages.messages().isEmpty());
        QVERIFY(!b.detailShown());
        QCOMPARE(b.mode(), QString());
        QCOMPARE(b.list(), QStringList({"Aaron", "Alf"}));
        QCOMPARE(Ui::selectedRow(b.form, b.names.list), 0);
        Ui::click(b.form, "Command1");
        Ui::click(b.form, b.names.button);
        QCOMPARE(b.list(), QStringList({"Aaron", "Alf"}));
        b.view(0);
        QCOMPARE(b.name(), QStringLiteral("Aaron"));
        b.save();
        const QList<Stored> second = b.stored();
        QCOMPARE(second[0].name, QStringLiteral("Aaron"));
        QCOMPARE(second[0].value, first[0].value);
        QCOMPARE(second[0].comment, QString());
        QVERIFY(second[0].valueKey != first[0].valueKey);
        QVERIFY(second[0].commentKey != first[0].commentKey);
        QCOMPARE(second[1].valueKey, first[1].valueKey); // the other record is untouched

        b.form.Form_Activate();
        QCOMPARE(b.list(), QStringList({"Aaron", "Alf"}));
    }

    // The checks run in order (both required fields, then the value, then the comment, each
    // for characters the code page cannot hold) and only the first failing one is reported.
    // Nothing is written and what was typed stays in the editor.
    void pastedLineBreaksAndTabsBecomeSpaces_data() { bookRows(); }
    // A row copied from a table or a paragraph pasted into a one-line box is one line of the
    // list, as it would be typed; a multi-line comment keeps its lines.
    void pastedLineBreaksAndTabsBecomeSpaces() {
        QFETCH(QString, book);
        TestApp test;
        Book b(test, bookNamed(book));
        Ui::click(b.form, b.names.add);
        b.fill({}, QStringLiteral("555-0100"), {});
        QGuiApplication::clipboard()->setText(QStringLiteral("col1\tcol2\r\nsecond\nline"));
        auto* nameBox = Ui::find<QLineEdit>(b.form, b.names.nameBox);
        nameBox->setFocus();
        QTest::keySequence(nameBox, QKeySequence::Paste);
        b.commentBox()->setFocus();
        QTest::keySequence(b.commentBox(), QKeySequence::Paste);
        b.save();

        QVERIFY(test.messages.messages().isEmpty());
        QCOMPARE(b.list(), QStringList{"col1 col2 second line"});
        QCOMPARE(b.stored().first().name, QStringLiteral("col1 col2 second line"));
        QCOMPARE(b.stored().first().comment, QStringLiteral("col1\tcol2\nsecond\nline"));
    }

    void validationInOrder_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QStringList>("typed"); // name, value, comment
        QTest::addColumn<QString>("message");
        for (const char* book : {"phones", "emails"}) {
            const BookNames& names = bookNamed(QString::fromLatin1(book));
            const auto row = [&](const char* what, const QStringList& typed, const QString& m) {
                QTest::addRow("%s: %s", book, what) << book << typed << m;
            };
            row("no name", {"", "v", "c"}, names.required);
            row("no value", {"n", "", "c"}, names.required);
            row("nothing", {"", "", ""}, names.required);
            row("required before code page", {"", "ł", "c"}, names.required);
            row("value outside code page", {"n", "5ł5", "c"}, refusal(names.valueName, {"ł"}));
            row("comment outside code page", {"n", "v", "żółw"}, refusal("comment", {"ż", "ł"}));
            row("value before comment", {"n", "Ω", "ż"}, refusal(names.valueName, {"Ω"}));
        }
    }
    void validationInOrder() {
        QFETCH(QString, book);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        TestApp test;
        Book b(test, bookNamed(book));
        Ui::click(b.form, b.names.add);
        b.fill(typed[0], typed[1], typed[2]);
        b.save();
        QCOMPARE(test.messages.texts(), QStringList{message});
        QVERIFY(b.stored().isEmpty());
        QCOMPARE(b.mode(), QStringLiteral("ADD"));
        QVERIFY(b.detailShown());
        QCOMPARE(b.name(), typed[0]);
        QCOMPARE(b.value(), typed[1]);
        QCOMPARE(b.comment(), typed[2]);
        QVERIFY(b.blink()->isActive()); // no record was saved
    }

    // A name is plain text: any character is kept as typed.
    void nameTakesAnyCharacter_data() { bookRows(); }
    void nameTakesAnyCharacter() {
        QFETCH(QString, book);
        TestApp test;
        Book b(test, bookNamed(book));
        b.add(QStringLiteral("Łucja Żak"), QStringLiteral("1"));
        QVERIFY(test.messages.messages().isEmpty());
        QCOMPARE(b.stored().at(0).name, QStringLiteral("Łucja Żak"));
    }

    void addCaptionAndBlink_data() { bookRows(); }
    void addCaptionAndBlink() {
        QFETCH(QString, book);
        TestApp test;
        Book b(test, bookNamed(book));
        QVERIFY(b.blink()->isActive()); // the book is empty

        Ui::click(b.form, b.names.add);
        QCOMPARE(b.mode(), QStringLiteral("ADD"));
        QVERIFY(b.detailShown());
        QCOMPARE(b.caption(), QStringLiteral("Add a new entry by filling in the fields below"));
        b.fill(QStringLiteral("n"), QStringLiteral("v"), QString());
        b.save();
        QVERIFY(!b.blink()->isActive());

        // The caption is only for a new entry: a view empties it.
        Ui::click(b.form, b.names.add);
        b.view(0);
        QCOMPARE(b.caption(), QString());

        // Add empties what the view showed.
        Ui::click(b.form, b.names.add);
        QCOMPARE(b.name(), QString());
        QCOMPARE(b.value(), QString());
    }

    // A field whose key column is Null shows empty, whatever the record viewed before showed.
    void nullKeyColumnEmptiesItsField_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<bool>("valueKey"); // which key column is Null: the value's or z_f
        for (const char* book : {"phones", "emails"}) {
            QTest::addRow("%s: value key", book) << book << true;
            QTest::addRow("%s: comment key", book) << book << false;
        }
    }
    void nullKeyColumnEmptiesItsField() {
        QFETCH(QString, book);
        QFETCH(bool, valueKey);
        TestApp test;
        Book b(test, bookNamed(book));
        b.add(QStringLiteral("A"), QStringLiteral("first value"), QStringLiteral("first comment"));
        b.add(QStringLiteral("B"), QStringLiteral("second value"), QStringLiteral("second"));
        test.execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE z_a = 'B'")
                         .arg(b.names.table, valueKey ? b.names.valueKey : "z_f"));
        b.view(0);
        b.view(1);
        QVERIFY(test.messages.messages().isEmpty());
        QCOMPARE(b.mode(), QStringLiteral("EDIT"));
        QCOMPARE(b.name(), QStringLiteral("B"));
        QCOMPARE(b.value(), valueKey ? QString() : QStringLiteral("second value"));
        QCOMPARE(b.comment(), valueKey ? QStringLiteral("second") : QString());
    }

    // A view that fails is reported with the entry and the field; afterwards no record is open
    // for editing, so a save cannot write the fields shown before over another row.
    void unreadableRecordIsReported_data() { bookRows(); }
    void unreadableRecordIsReported() {
        QFETCH(QString, book);
        TestApp test;
        Book b(test, bookNamed(book));
        b.add(QStringLiteral("A"), QStringLiteral("first"));
        b.add(QStringLiteral("B"), QStringLiteral("second"));
        test.execute(QStringLiteral("UPDATE %1 SET %2 = '' WHERE z_a = 'B'")
                         .arg(b.names.table, b.names.valueKey));
        b.view(0);
        b.view(1);
        QCOMPARE(test.messages.texts(),
                 QStringList{QStringLiteral("The entry \"B\" could not be read: its %1 cannot be "
                                            "decrypted with this data file's settings.")
                                 .arg(b.names.valueName)});
        QVERIFY(!b.detailShown());
        QCOMPARE(b.mode(), QString());
        QCOMPARE(Ui::selectedRow(b.form, b.names.list), -1);
    }

    void refusedWritesKeepEverythingTyped_data() { bookRows(); }
    void refusedWritesKeepEverythingTyped() {
        QFETCH(QString, book);
        TestApp test;
        Book b(test, bookNamed(book));
        b.add(QStringLiteral("A"), QStringLiteral("first"));
        test.app.dbConnection.execute(QStringLiteral("PRAGMA query_only = 1"));
        const QByteArray before = test.dataFileBytes();
        b.blink()->start();

        Ui::click(b.form, b.names.add);
        b.fill(QStringLiteral("new"), QStringLiteral("typed value"), QStringLiteral("note"));
        b.save();
        QCOMPARE(test.messages.messages().size(), 1);
        QVERIFY(test.messages.texts().first().contains("attempt to write a readonly database"));
        QCOMPARE(b.value(), QStringLiteral("typed value"));
        QCOMPARE(b.comment(), QStringLiteral("note"));
        QCOMPARE(b.mode(), QStringLiteral("ADD"));
        QVERIFY(b.detailShown());
        QVERIFY(b.blink()->isActive()); // nothing was saved

        b.view(0);
        Ui::type(b.form, b.names.valueBox, QStringLiteral("changed"));
        b.save();
        QCOMPARE(test.messages.messages().size(), 2);
        QCOMPARE(b.value(), QStringLiteral("changed"));
        QCOMPARE(b.mode(), QStringLiteral("EDIT"));
        QCOMPARE(test.dataFileBytes(), before);
    }

    // The record viewed was deleted meanwhile: the save says so and keeps the editor.
    void saveWithNoRecordToWriteKeepsTheEditor_data() { bookRows(); }
    void saveWithNoRecordToWriteKeepsTheEditor() {
        QFETCH(QString, book);
        TestApp test;
        Book b(test, bookNamed(book));
        b.add(QStringLiteral("A"), QStringLiteral("first"));
        b.view(0);
        test.execute(QStringLiteral("DELETE FROM %1").arg(b.names.table));
        Ui::type(b.form, b.names.valueBox, QStringLiteral("changed"));
        b.save();
        QCOMPARE(test.messages.texts().size(), 1);
        QVERIFY(test.messages.texts().first().startsWith("There is no entry to save this to"));
        QVERIFY(b.stored().isEmpty());
        QCOMPARE(b.mode(), QStringLiteral("EDIT"));
        QVERIFY(b.detailShown());
        QCOMPARE(b.value(), QStringLiteral("changed"));
    }

    // Delete asks through the dialog with the book's number and deletes from the book's own
    // table only, although another book has a row with the same id.
    void deleteThroughTheDialog_data() { bookRows(); }
    void deleteThroughTheDialog() {
        QFETCH(QString, book);
        TestApp test;
        const BookNames& names = bookNamed(book);
        const QString other = names.number == 2 ? QStringLiteral("tbl_C") : QStringLiteral("tbl_B");
        test.execute(QStringLiteral("INSERT INTO %1 (z_id, z_a) VALUES (2, 'other')").arg(other));
        Book b(test, names);
        b.add(QStringLiteral("Keep"), QStringLiteral("1"));
        b.add(QStringLiteral("Gone "), QStringLiteral("2"));
        b.form.Form_Activate(); // a reload leaves no line selected

        Ui::click(b.form, names.remove);
        QCOMPARE(test.messages.texts(), QStringList{"Please select an entry from the list."});
        QVERIFY(!b.form.form3->isVisible());

        b.view(0);
        QCOMPARE(b.list().at(0), QStringLiteral("Gone "));
        Ui::click(b.form, names.remove);
        Form3& dialog = *b.form.form3;
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.lblList_id->text(), QString::number(names.number));
        QCOMPARE(dialog.lblSupport_ID->text(), QString::number(b.stored().at(1).id));
        QCOMPARE(dialog.lblMessage->text(),
                 QStringLiteral("Are you sure you want to delete Gone  ?"));
        Ui::click(dialog.cmdYES);
        QTRY_COMPARE(b.list(), QStringList{"Keep"});
        QCOMPARE(b.stored().size(), 1);
        QCOMPARE(b.stored().at(0).name, QStringLiteral("Keep"));
        DbConnection db;
        db.open(test.dataFilePath(), test.app.settings.databasePassword);
        QCOMPARE(Recordset(db, QStringLiteral("SELECT * FROM %1").arg(other)).recordCount(), 1);
        // The detail frame stays open, emptied; Save there asks for input.
        QVERIFY(b.detailShown());
        QCOMPARE(b.value(), QString());
        b.save();
        QCOMPARE(test.messages.texts().last(), names.required);
    }

    void typingRestartsTheInactivityCount_data() { bookRows(); }
    void typingRestartsTheInactivityCount() {
        QFETCH(QString, book);
        TestApp test;
        Book b(test, bookNamed(book));
        Ui::click(b.form, b.names.add);
        for (const char* box : {b.names.nameBox, b.names.valueBox, b.names.commentBox}) {
            b.form.Timer4->stop();
            Ui::type(b.form, box, QStringLiteral("x"));
            QVERIFY2(b.form.Timer4->isActive(), box);
        }
    }
};

QTEST_MAIN(TestContactBooks)
#include "tst_contactbooks.moc"
