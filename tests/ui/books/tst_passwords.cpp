/*
 * Drives the password book through its real form by clicking, typing and selecting rows, then
 * checks both what the user sees and what the data file holds. A test builds a TestApp, puts a
 * Book on top of it and acts through Book's helpers. For the stored side, storedRecords reads
 * tbl_A back over a connection of its own and decrypts the two secrets, so that check does not
 * lean on the form. Because a save writes fresh keys, several tests take unchanged keys or cipher
 * texts as the sign that nothing was written.
 */
#include "support/TestApp.h"
#include "support/Ui.h"

#include "cipher/CodePage.h"
#include "cipher/basBlowfish.h"
#include "cipher/basBlowfishFns.h"
#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"
#include "ui/books/PasswordsBook.h"
#include "ui/widgets/PasswordGeneratorDialog.h"
#include "ui/widgets/SecretClipboard.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// One row of tbl_A. Keys and cipher texts are kept beside the clear texts because saving the same
// values again still changes them, so comparing them shows whether a row was rewritten.
struct Stored {
    QString user, password, title, comment;
    QByteArray keyE, keyF;
    QString cipherUser, cipherPassword;
};

// A stored field that the code page cannot read back shows as "<unreadable>".
QString decrypted(const QString& stored, const QByteArray& key, const CodePage& codePage) {
    // The key goes into the cipher's own state and DecryptText takes none, so it has to be set
    // right before each decryption. Otherwise the password would be read under the key left from
    // the user name.
    if (!BlowfishSetKey(key))
        qFatal("stored key refused");
    // One unreadable field must not end the whole read: aFailedViewLeavesNothingToSave damages a
    // user name and still compares both rows afterwards.
    try {
        return DecryptText(stored, codePage);
    } catch (const CodePageError&) {
        return QStringLiteral("<unreadable>");
    }
}

// The rows of tbl_A as the data file holds them, with the two secrets decrypted under their
// crossed keys: z_a under z_f, z_b under z_e.
QList<Stored> storedRecords(TestApp& test) {
    // A separate connection sees what has been committed to the file, not changes still pending on
    // the application's connection. It goes away on return, so each call reads the file afresh.
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    QList<Stored> rows;
    // Ordering by z_id gives the rows in the order they were added, while List1 is sorted by
    // title. Index 0 here and row 0 there can be different records.
    for (Recordset r(db, QStringLiteral("SELECT * FROM tbl_A Order by z_id")); !r.eof();
         r.moveNext()) {
        Stored s;
        s.title = r.text("z_c");
        s.comment = r.text("z_d");
        s.keyE = r.bytes("z_e");
        s.keyF = r.bytes("z_f");
        s.cipherUser = r.text("z_a");
        s.cipherPassword = r.text("z_b");
        s.user = decrypted(s.cipherUser, s.keyF, test.app.codePage);
        s.password = decrypted(s.cipherPassword, s.keyE, test.app.codePage);
        rows << s;
    }
    return rows;
}

class Book {
  public:
    // Logging in yields the main form, and Command1 then opens the password book, which the other
    // helpers need in front.
    explicit Book(TestApp& test) : test(test), form(test.startLoggedIn()) {
        Ui::click(form, "Command1");
    }

    // Presses the same buttons as a user and does not check the outcome. Tests of refused saves
    // can therefore use it too, and a test that depends on the record has to check for it.
    void add(const QString& title, const QString& user, const QString& password,
             const QString& comment = {}) {
        Ui::click(form, "cmdAddPassword");
        fill(title, user, password, comment);
        Ui::click(form, "cmdPasswordSave");
    }
    void fill(const QString& title, const QString& user, const QString& password,
              const QString& comment) {
        Ui::type(form, "txtURL", title);
        Ui::type(form, "txtUserName", user);
        Ui::type(form, "txtPassword", password);
        auto* box = Ui::find<QPlainTextEdit>(form, "txtPasswordComment");
        // Clearing first makes the box end up with exactly the given comment. With the default
        // empty comment there is nothing to type, and an earlier text would otherwise stay.
        box->clear();
        Ui::type(box, comment);
    }
    // The row counts in the displayed list, not in the order of storedRecords.
    void view(int row) { Ui::clickRow(form, "List1", row); }
    QString text(const char* name) { return Ui::find<QLineEdit>(form, name)->text(); }
    QString mode() { return Ui::find<QLabel>(form, "lblCommand")->text(); }
    QStringList list() { return Ui::lines(form, "List1"); }

    // Both members are references, so the TestApp has to be declared before the Book and outlive
    // it.
    TestApp& test;
    Form4& form;
};

} // namespace

// Qt Test runs each private slot as a test, and one with a matching _data slot once per data row.
// Each run makes its own TestApp, and checks such as an empty tbl_A count on starting without
// records.
class TestPasswords : public QObject {
    Q_OBJECT

  private slots:
    void addViewEditAsAUserWould() {
        TestApp test;
        Book book(test);
        // The values are chosen to be awkward: letters outside ASCII here, then quotes, a
        // semicolon, "--" and a line break in the second record. Text pasted into an SQL statement
        // instead of being bound would fail on them.
        book.add(QStringLiteral("mail.example.org"), QStringLiteral("bob"),
                 QStringLiteral("pässwörd"));
        book.add(QStringLiteral("Bank"), QStringLiteral("O'Brien \"Jr\""), QStringLiteral("p;--'x"),
                 QStringLiteral("two\nlines"));

        QVERIFY(test.messages.messages().isEmpty());
        // "Bank" was added last but is listed first, because the list is sorted by title.
        QCOMPARE(book.list(), QStringList({"Bank", "mail.example.org"}));
        QVERIFY(!Ui::shown(book.form, "Frame2"));
        QCOMPARE(Ui::selectedRow(book.form, "List1"), 0); // the record just added
        QCOMPARE(book.mode(), QString());

        // Index 0 is now "mail.example.org", the first one added, although it stands in list row
        // 1.
        const QList<Stored> first = storedRecords(test);
        QCOMPARE(first.size(), 2);
        QCOMPARE(first[0].title, QStringLiteral("mail.example.org"));
        QCOMPARE(first[0].user, QStringLiteral("bob"));
        QCOMPARE(first[0].password, QStringLiteral("pässwörd"));
        QCOMPARE(first[0].comment, QString());
        // The cipher text grows in steps of 8 characters and has room for padding even after a
        // full piece: the 3 characters of "bob" give 8, the 8 of "pässwörd" give 16.
        QCOMPARE(first[0].cipherUser.size(), 8);
        QCOMPARE(first[0].cipherPassword.size(), 16); // 8 characters take two pieces
        QCOMPARE(first[0].keyE.size(), 16);
        QCOMPARE(first[0].keyF.size(), 16);
        // Within one record the user name and the password must not share a key.
        QVERIFY(first[0].keyE != first[0].keyF);
        QCOMPARE(first[1].user, QStringLiteral("O'Brien \"Jr\""));
        QCOMPARE(first[1].password, QStringLiteral("p;--'x"));
        QCOMPARE(first[1].comment, QStringLiteral("two\nlines"));

        // View: the list shows "Bank" first.
        book.view(0);
        // Selecting a row opens the editor in EDIT mode, and that mode decides what a later save
        // does.
        QCOMPARE(book.mode(), QStringLiteral("EDIT"));
        QVERIFY(Ui::shown(book.form, "Frame2"));
        QCOMPARE(book.text("txtURL"), QStringLiteral("Bank"));
        QCOMPARE(book.text("txtUserName"), QStringLiteral("O'Brien \"Jr\""));
        QCOMPARE(book.text("txtPassword"), QStringLiteral("p;--'x"));
        QCOMPARE(Ui::find<QPlainTextEdit>(book.form, "txtPasswordComment")->toPlainText(),
                 QStringLiteral("two\nlines"));
        QVERIFY(Ui::shown(book.form, "cmdPassCopy"));

        // Edit the title and save: the list shows the new title in its place, selected, also
        // after going to another book and back, and every save writes new keys and new cipher
        // texts for the same values.
        Ui::type(book.form, "txtURL", QStringLiteral("Zebra Bank"));
        Ui::click(book.form, "cmdPasswordSave");
        QCOMPARE(book.list(), QStringList({"mail.example.org", "Zebra Bank"}));
        // "Zebra Bank" now sorts after "mail.example.org", so the record moves from row 0 to row 1
        // and the selection has to follow the record, not the row number.
        QCOMPARE(Ui::selectedRow(book.form, "List1"), 1);
        // Going to the other book and back reads the list again and closes the editor, so the new
        // title must come from the data file here.
        Ui::click(book.form, "Command2");
        Ui::click(book.form, "Command1");
        QCOMPARE(book.list(), QStringList({"mail.example.org", "Zebra Bank"}));
        QVERIFY(!Ui::shown(book.form, "Frame2"));
        QCOMPARE(book.mode(), QString());
        const QList<Stored> second = storedRecords(test);
        // An edit keeps the row's z_id, so the renamed record is still at index 1 and can be
        // compared with first[1].
        QCOMPARE(second[1].title, QStringLiteral("Zebra Bank"));
        QCOMPARE(second[1].user, first[1].user);
        QCOMPARE(second[1].password, first[1].password);
        QVERIFY(second[1].keyE != first[1].keyE && second[1].keyF != first[1].keyF);
        QVERIFY(second[1].cipherUser != first[1].cipherUser);
        // An update that reached more than the viewed record would have given this one a new key
        // as well.
        QCOMPARE(second[0].keyE, first[0].keyE); // the other record is untouched

        // Activating the form again must neither double the entries nor change their order.
        book.form.Form_Activate();
        QCOMPARE(book.list(), QStringList({"mail.example.org", "Zebra Bank"}));
    }

    // The view takes the title from the stored record, so a second save keeps the rename.
    void aRenameSurvivesTheNextSave() {
        TestApp test;
        Book book(test);
        book.add(QStringLiteral("Bank"), QStringLiteral("bob"), QStringLiteral("pw"));
        book.view(0);
        Ui::type(book.form, "txtURL", QStringLiteral("Zebra Bank"));
        Ui::click(book.form, "cmdPasswordSave");
        QCOMPARE(book.list(), QStringList{"Zebra Bank"});
        book.view(0);
        QCOMPARE(book.text("txtURL"), QStringLiteral("Zebra Bank"));
        // Nothing is typed before this save, so the title written is the one the view put into
        // txtURL. A stale "Bank" there would undo the rename.
        Ui::click(book.form, "cmdPasswordSave");
        QCOMPARE(storedRecords(test).first().title, QStringLiteral("Zebra Bank"));
    }

    // A record that cannot be read is named in a message, and nothing is left that a save could
    // write over it or over the record viewed before.
    void aFailedViewLeavesNothingToSave() {
        TestApp test;
        Book book(test);
        book.add(QStringLiteral("Bank"), QStringLiteral("bob"), QStringLiteral("pw"));
        book.add(QStringLiteral("Mail"), QStringLiteral("eve"), QStringLiteral("pw2"));
        // Eight characters are the length of one cipher piece, so the length fits, but "ł" has no
        // place in the code page and the text cannot be turned back into bytes.
        test.execute(QStringLiteral("UPDATE tbl_A SET z_a = ? WHERE z_c = 'Mail'"),
                     {QStringLiteral("łłłłłłłł")});
        // "Bank" is viewed successfully first, so that there is an earlier record which a careless
        // save could still be aimed at.
        book.view(0);
        test.messages.clear();
        book.view(1);
        QCOMPARE(test.messages.texts(),
                 QStringList{"The entry \"Mail\" could not be read: its user name cannot be "
                             "decrypted with this data file's settings."});
        QVERIFY(!Ui::shown(book.form, "Frame2"));
        QCOMPARE(book.mode(), QString());
        // The selection is dropped too, so the list does not point to a record that the editor
        // does not show.
        QCOMPARE(Ui::selectedRow(book.form, "List1"), -1);
        const QList<Stored> before = storedRecords(test);
        // The editor is hidden and its button with it, so the handler is called directly to prove
        // that it refuses by itself.
        book.form.findChild<PasswordsBook*>()->cmdPasswordSave_Click();
        const QList<Stored> after = storedRecords(test);
        // A save into "Bank" would have replaced its keys, and a save into "Mail" its damaged
        // cipher text. Both being unchanged rules out either.
        QCOMPARE(after[0].keyE, before[0].keyE);
        QCOMPARE(after[1].cipherUser, before[1].cipherUser);
    }

    void anEmptyCommentAfterOneWithAComment() {
        TestApp test;
        Book book(test);
        book.add(QStringLiteral("Bank"), QStringLiteral("bob"), QStringLiteral("pw"),
                 QStringLiteral("a comment"));
        book.add(QStringLiteral("Mail"), QStringLiteral("eve"), QStringLiteral("pw"));
        book.view(0);
        // "Mail" has no comment, so the text shown for "Bank" has to be removed, not merely left
        // without a replacement.
        book.view(1);
        QCOMPARE(Ui::find<QPlainTextEdit>(book.form, "txtPasswordComment")->toPlainText(),
                 QString());
    }

    void saveWithAnEmptyModeWritesNothing() {
        TestApp test;
        Book book(test);
        book.add(QStringLiteral("Bank"), QStringLiteral("bob"), QStringLiteral("pw"));
        book.view(0);
        // The mode is reset behind the editor's back while the boxes are still filled, which
        // leaves the mode as the only thing that can stop the save.
        book.form.context().setMode(EditMode::None);
        Ui::type(book.form, "txtUserName", QStringLiteral("changed"));
        const QList<Stored> before = storedRecords(test);
        test.messages.clear();
        Ui::click(book.form, "cmdPasswordSave");
        QVERIFY(test.messages.texts().isEmpty());
        // Even a save of unchanged values would produce another cipher text, so equality here
        // means that no write took place.
        QCOMPARE(storedRecords(test).first().cipherUser, before.first().cipherUser);
    }

    void saveNeedsTitleUserNameAndPassword_data() {
        QTest::addColumn<QStringList>("boxes"); // title, user, password
        // Each row leaves exactly one of the three boxes empty, so a check that forgot one of them
        // fails in its own row.
        QTest::newRow("no title") << QStringList{"", "u", "p"};
        QTest::newRow("no user name") << QStringList{"t", "", "p"};
        QTest::newRow("no password") << QStringList{"t", "u", ""};
    }
    void saveNeedsTitleUserNameAndPassword() {
        QFETCH(QStringList, boxes);
        TestApp test;
        Book book(test);
        Ui::click(book.form, "cmdAddPassword");
        book.fill(boxes[0], boxes[1], boxes[2], QStringLiteral("comment"));
        Ui::click(book.form, "cmdPasswordSave");
        QCOMPARE(test.messages.texts(),
                 QStringList{"Please enter a Password, username, and title / URL."});
        QVERIFY(storedRecords(test).isEmpty());
        // The editor stays open in ADD mode, so the user can fill in the missing box and save
        // again.
        QCOMPARE(book.mode(), QStringLiteral("ADD"));
        QVERIFY(Ui::shown(book.form, "Frame2"));
    }

    void charactersOutsideTheCodePageAreRefused_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("user name") << "łukasz"
                                   << "pw"
                                   << "This character cannot be stored in an encrypted field: "
                                      "ł\n\nPlease replace it in the user name.";
        // The user name is plain here, so it passes and the message has to name the password. Of
        // "zaż" only the last character is reported, as the other two can be stored.
        QTest::newRow("password") << "lukasz"
                                  << "zaż"
                                  << "This character cannot be stored in an encrypted field: "
                                     "ż\n\nPlease replace it in the password.";
    }
    void charactersOutsideTheCodePageAreRefused() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        TestApp test;
        Book book(test);
        book.add(QStringLiteral("Polish site"), user, password);
        QCOMPARE(test.messages.texts(), QStringList{message});
        // In the password row the user name could be encrypted, yet no record with only that half
        // may appear.
        QVERIFY(storedRecords(test).isEmpty());
        QCOMPARE(book.text("txtUserName"), user);
        QCOMPARE(book.text("txtPassword"), password);
    }

    // A copy leaves the clipboard after the delay and at the lock, but only while the clipboard
    // still holds it: what another program copied meanwhile stays.
    void theClipboardForgets_data() {
        // The four rows combine both ways of clearing with both owners of the clipboard.
        QTest::addColumn<bool>("byLock");
        QTest::addColumn<bool>("otherProgramCopied");
        QTest::newRow("after the delay") << false << false;
        QTest::newRow("at the lock") << true << false;
        QTest::newRow("after the delay, another program's copy") << false << true;
        QTest::newRow("at the lock, another program's copy") << true << true;
    }
    void theClipboardForgets() {
        QFETCH(bool, byLock);
        QFETCH(bool, otherProgramCopied);
        TestApp test;
        Book book(test);
        book.add(QStringLiteral("site"), QStringLiteral("bob"), QStringLiteral("Stored1"));
        book.view(0);
        Ui::click(book.form, "cmdPassCopy");
        auto* note = Ui::find<QLabel>(book.form, "lblCopied");
        QVERIFY(note->isVisibleTo(&book.form));
        // The text contains an em dash and a no-break space, written as escapes because they are
        // hard to tell from a hyphen and a plain space. Its 15 s has to agree with the 15000 ms
        // below.
        QCOMPARE(note->text(), QStringLiteral("Copied \u2014 cleared in 15\u00a0s"));
        QTimer* timer = book.form.context().clipboard().timer();
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 15000);
        if (otherProgramCopied)
            QGuiApplication::clipboard()->setText(QStringLiteral("another program's text"));

        // Calling the handler of Timer4 locks at once, without waiting for the inactivity time.
        // The other branch restarts the clipboard's own timer with 1 ms, so the code that runs at
        // its end is the real one.
        if (byLock)
            book.form.Timer4_Timer();
        else
            timer->start(1); // the delay, shortened
        // QTRY_VERIFY keeps the event loop going, without which the 1 ms timer could not fire. The
        // clipboard is read only after the timer has stopped.
        QTRY_VERIFY(!timer->isActive());

        QCOMPARE(QGuiApplication::clipboard()->text(),
                 otherProgramCopied ? QStringLiteral("another program's text") : QString());
        // The note disappears in all four cases, even when the clipboard itself is left alone.
        QVERIFY(!note->isVisibleTo(&book.form));
    }

    // The proposal fills the password box; nothing is saved until Save.
    void aProposedPasswordFillsTheBox() {
        TestApp test;
        Book book(test);
        book.add(QStringLiteral("site"), QStringLiteral("bob"), QStringLiteral("Stored1"));
        book.view(0);
        const QList<Stored> before = storedRecords(test);
        Ui::click(book.form, "cmdGeneratePassword");
        // The click returns while the dialog is still open, so the test can go on to operate it.
        auto* dialog = book.form.findChild<PasswordGeneratorDialog*>();
        QVERIFY(dialog && dialog->isVisible());
        dialog->spnLength->setValue(32);
        const QString first = dialog->proposal();
        // Changing the length makes a new proposal at once, with no press of the button.
        QCOMPARE(first.size(), 32);
        Ui::click(dialog->cmdNewProposal);
        QVERIFY(dialog->proposal() != first);
        QVERIFY(dialog->lblStrength->text().contains(QStringLiteral("bits")));
        // The proposal is copied before Use is pressed, so the checks below do not depend on the
        // dialog any more.
        const QString proposal = dialog->proposal();
        Ui::click(dialog->cmdUse);
        QCOMPARE(book.text("txtPassword"), proposal);
        // The box already holds the proposal while the row still has its old cipher text.
        QCOMPARE(storedRecords(test).first().cipherPassword, before.first().cipherPassword);
        Ui::click(book.form, "cmdPasswordSave");
        QCOMPARE(storedRecords(test).first().password, proposal);
    }

    void copyPutsTheStoredValueAsASecret() {
        TestApp test;
        Book book(test);
        book.add(QStringLiteral("site"), QStringLiteral("bob"), QStringLiteral("Stored1"));
        book.view(0);
        // The box and the stored record are made to differ, which shows where the copy takes its
        // value from.
        Ui::type(book.form, "txtPassword", QStringLiteral("edited but not saved"));

        Ui::click(book.form, "cmdPassCopy");
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(data->text(), QStringLiteral("Stored1"));
        // Clipboard managers that know this hint keep the text out of their history.
        QCOMPARE(data->data(QStringLiteral("x-kde-passwordManagerHint")),
                 QByteArrayLiteral("secret"));
        Ui::click(book.form, "cmdCopyUserName");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("bob"));

        // Add hides the copy buttons; a view shows them again.
        Ui::click(book.form, "cmdAddPassword");
        QVERIFY(!Ui::shown(book.form, "cmdPassCopy"));
        book.view(0);
        QVERIFY(Ui::shown(book.form, "cmdPassCopy"));
    }

    void rowWithANullKeyShowsThatFieldEmpty() {
        TestApp test;
        Book book(test);
        book.add(QStringLiteral("site"), QStringLiteral("bob"), QStringLiteral("pw"));
        // z_f is the key of the user name, so only that field becomes unreadable. The password has
        // its key in z_e and still shows "pw".
        test.execute(QStringLiteral("UPDATE tbl_A SET z_f = NULL, z_d = NULL"));
        // With a single record there is no earlier comment to be left over, so one is put into the
        // box by hand.
        Ui::find<QPlainTextEdit>(book.form, "txtPasswordComment")->setPlainText("kept");
        book.view(0);
        QCOMPARE(book.text("txtUserName"), QString());
        QCOMPARE(book.text("txtPassword"), QStringLiteral("pw"));
        // A Null comment empties the box: the comment of the record viewed before must not be
        // saved into this one.
        QCOMPARE(Ui::find<QPlainTextEdit>(book.form, "txtPasswordComment")->toPlainText(),
                 QString());
    }

    // The record viewed was deleted meanwhile: the save says so, writes nothing and keeps the
    // editor open with what was typed.
    void saveWithNoRecordToWriteKeepsTheEditor() {
        TestApp test;
        Book book(test);
        book.add(QStringLiteral("site"), QStringLiteral("bob"), QStringLiteral("pw"));
        book.view(0);
        // The row goes away behind the form's back, while the editor still refers to it.
        test.execute(QStringLiteral("DELETE FROM tbl_A"));
        Ui::type(book.form, "txtUserName", QStringLiteral("changed"));
        test.messages.clear();
        Ui::click(book.form, "cmdPasswordSave");
        QCOMPARE(test.messages.texts().size(), 1);
        QVERIFY(test.messages.texts().first().startsWith("There is no entry to save this to"));
        // Finding no row to update must not turn into adding a new one.
        QVERIFY(storedRecords(test).isEmpty());
        QCOMPARE(book.mode(), QStringLiteral("EDIT"));
        QVERIFY(Ui::shown(book.form, "Frame2"));
        QCOMPARE(book.text("txtUserName"), QStringLiteral("changed"));
    }

    void typingRestartsTheInactivityCount() {
        TestApp test;
        Book book(test);
        Ui::click(book.form, "cmdAddPassword");
        for (const char* box : {"txtUserName", "txtPassword", "txtPasswordComment"}) {
            // The timer is stopped before each box, so finding it active afterwards can only come
            // from the typing. Left running, it would pass for a box that does not restart it.
            book.form.Timer4->stop();
            Ui::type(book.form, box, QStringLiteral("x"));
            QVERIFY2(book.form.Timer4->isActive(), box);
        }
    }

    void refusedWritesKeepEverythingTyped() {
        TestApp test;
        Book book(test);
        book.add(QStringLiteral("site"), QStringLiteral("bob"), QStringLiteral("pw"));
        // SQLite now refuses writes on the application's connection but still reads, so the form
        // can go on viewing records.
        test.app.dbConnection.execute(QStringLiteral("PRAGMA query_only = 1"));
        const QByteArray before = test.dataFileBytes();

        Ui::click(book.form, "cmdAddPassword");
        book.fill(QStringLiteral("new"), QStringLiteral("carol"), QStringLiteral("pw2"),
                  QStringLiteral("note"));
        Ui::click(book.form, "cmdPasswordSave");
        // The messages are not cleared in this test, so the count is 1 after the refused add and 2
        // after the refused edit.
        QCOMPARE(test.messages.messages().size(), 1);
        QVERIFY(test.messages.texts().first().contains("attempt to write a readonly database"));
        QCOMPARE(book.text("txtUserName"), QStringLiteral("carol"));
        QCOMPARE(book.mode(), QStringLiteral("ADD"));
        QVERIFY(Ui::shown(book.form, "Frame2"));

        // Selecting a row leaves the refused new entry behind and switches to EDIT, so the second
        // refusal tests the update instead of the insert.
        book.view(0);
        Ui::type(book.form, "txtPassword", QStringLiteral("changed"));
        Ui::click(book.form, "cmdPasswordSave");
        QCOMPARE(test.messages.messages().size(), 2);
        QCOMPARE(book.text("txtPassword"), QStringLiteral("changed"));
        // Comparing the bytes of the file also catches a change that the decrypted rows would not
        // show.
        QCOMPARE(test.dataFileBytes(), before);
        QCOMPARE(storedRecords(test).size(), 1);
    }
};

QTEST_MAIN(TestPasswords)
#include "tst_passwords.moc"
