/*
 * Drives the main window with real key presses and checks which shortcuts take effect in which
 * state: logged in, locked, on a first-run screen, in a text box, over an open editor and under
 * Manage. Most tests go through openOnRecord, which logs in, adds one record to each book in
 * Books6, selects it and puts a known text on the clipboard. A test then presses keys and reads
 * the results from the focus, the mode label, the delete question, the clipboard and the collected
 * messages. The checks for "nothing happened" rest on that known starting state, so a change to
 * openOnRecord touches nearly all of them.
 */
#include "support/TestApp.h"
#include "support/Ui.h"
#include "ui/window/Screens.h"

#include "ui/books/Form3.h"
#include "ui/start/LoginFrame.h"
#include "ui/start/SplashFrame.h"
#include "ui/window/Form4.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>

namespace {

// The four leading blanks belong to the caption; the comparison is exact.
const QString Locked = QStringLiteral("    System Locked");
// Marks an untouched clipboard: a test that still finds this text knows that no copy took place.
const QString Before = QStringLiteral("text copied before");

// Object names of one book's widgets, looked up at run time, so renaming a widget breaks the test
// and not the build. The last member is the record's text as the delete question quotes it.
struct Book {
    const char* button;
    const char* list;
    const char* firstField;
    const char* line;
};

// The data functions refer to these by position, so a new book belongs at the end. The order does
// not follow the numbers in the names: position 4 is business cards with Command7 and List5,
// position 5 is notes with Command5 and List6.
const QList<QPair<QString, Book>> Books6 = {
    {"passwords", {"Command1", "List1", "txtURL", "Entry"}},
    {"phones", {"Command2", "List2", "txtPhoneDescription", "Entry"}},
    {"e-mails", {"Command3", "List3", "txtEmailTitle", "Entry"}},
    {"addresses", {"Command4", "List4", "txtAddressTitle", "Entry"}},
    {"business cards", {"Command7", "List5", "txtBusinessFName", "Entry , Entry"}},
    {"notes", {"Command5", "List6", "txtNoteTitle", "Entry"}},
};

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

// The tests read this label as the editor's state: "ADD" while a new entry is being typed, empty
// as long as no book has been opened.
QString mode(const Form4& form) {
    return form.lblCommand->text();
}

// The book's section open on its only record, chosen in the list, which keeps the focus.
Form4& openOnRecord(TestApp& test, const Book& book) {
    Form4& form = test.startLoggedIn();
    // QVERIFY leaves with a plain return, which a function returning a reference cannot do, so a
    // failure here ends the whole test program. The window must be active, or key presses would
    // find no focused widget.
    if (!Ui::bringUp(form))
        qFatal("the window did not become active");
    // The records have to exist before the click on row 0, which needs a line to hit.
    Screens::addRecords(form);
    Ui::click(form, book.button);
    Ui::clickRow(form, book.list, 0);
    // Set last, so whatever else the clipboard holds later was put there by the test's own keys.
    QGuiApplication::clipboard()->setText(Before);
    return form;
}

} // namespace

class TestShortcuts : public QObject {
    Q_OBJECT

  private slots:
    // Each shortcut does what its button or the lock does after the login, and nothing at all
    // while the login screen is shown.
    void shortcutsWorkOnlyAfterTheLogin_data() {
        // The names must match those in QFETCH, and the order must match the values streamed in by
        // the helper below.
        QTest::addColumn<int>("bookIndex");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("effect");
        QTest::addColumn<bool>("loggedIn");
        // Turns one case into two rows: "Ctrl+L locks" runs after the login, "Ctrl+L locks, login"
        // runs the same key on the login screen.
        const auto rows = [](const QString& what, int book, int key, int modifiers,
                             const char* effect) {
            for (const bool loggedIn : {true, false})
                QTest::newRow(qPrintable(what + (loggedIn ? QString() : QStringLiteral(", login"))))
                    << book << key << modifiers << QString::fromLatin1(effect) << loggedIn;
        };
        // Book 1 is phones because the check for the lock looks for framePhoneMain to be gone.
        // Another book here would make that check pass without proving anything.
        rows(QStringLiteral("Ctrl+L locks"), 1, Qt::Key_L, Qt::ControlModifier, "locked");
        // Six books with two keys and two login states give 24 rows; with the lock and the two
        // copies the table has 30.
        for (int book = 0; book < Books6.size(); ++book) {
            rows(QStringLiteral("Ctrl+N adds, ") + Books6[book].first, book, Qt::Key_N,
                 Qt::ControlModifier, "added");
            rows(QStringLiteral("Delete asks, ") + Books6[book].first, book, Qt::Key_Delete,
                 Qt::NoModifier, "asked");
        }
        // For the copies the effect is the expected clipboard text itself, which the last branch
        // of the test compares. It must not be "locked", "added" or "asked", as those words choose
        // the other branches.
        rows(QStringLiteral("Ctrl+B copies the user name"), 0, Qt::Key_B, Qt::ControlModifier,
             "bob");
        rows(QStringLiteral("Ctrl+C copies the password"), 0, Qt::Key_C, Qt::ControlModifier,
             "hunter2");
    }
    void shortcutsWorkOnlyAfterTheLogin() {
        QFETCH(int, bookIndex);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, effect);
        QFETCH(bool, loggedIn);
        const Book& book = Books6[bookIndex].second;
        TestApp test;
        Form4& form = openOnRecord(test, book);
        if (!loggedIn) {
            // Locks with the book still open and its record chosen, so the shortcuts have
            // something beneath the login screen that they must leave alone.
            form.Timer4_Timer();
            form.frameLogin->txtLoginPass->setText(QStringLiteral("typed"));
            QCOMPARE(focusName(), QStringLiteral("txtLoginName"));
        }
        // Read after the lock, so that a change made by the lock itself is not blamed on the key.
        const QString modeBefore = mode(form);

        Ui::press(key, Qt::KeyboardModifiers(modifiers));

        // All the possible effects are ruled out whichever key was pressed, so a shortcut that
        // does the wrong thing is caught as well.
        if (!loggedIn) {
            QCOMPARE(form.frameLogin->txtLoginPass->text(), QStringLiteral("typed"));
            QCOMPARE(form.frameLogin->txtLoginName->text(), QStringLiteral("alice"));
            QCOMPARE(mode(form), modeBefore);
            QVERIFY(!form.form3->isVisible());
            QCOMPARE(QGuiApplication::clipboard()->text(), Before);
        } else if (effect == QLatin1String("locked")) {
            QVERIFY(form.frameLogin->isVisible());
            QCOMPARE(form.lblSplash->title(), Locked);
            QVERIFY(!Ui::shown(form, "framePhoneMain"));
            QCOMPARE(focusName(), QStringLiteral("txtLoginName"));
        } else if (effect == QLatin1String("added")) {
            QCOMPARE(mode(form), QStringLiteral("ADD"));
            QCOMPARE(focusName(), QString::fromLatin1(book.firstField));
            QVERIFY(Ui::find<QWidget>(form, book.firstField)->isVisible());
        } else if (effect == QLatin1String("asked")) {
            QVERIFY(form.form3->isVisible());
            // For business cards this expects "Are you sure you want to delete Entry , Entry ?".
            QCOMPARE(form.form3->lblMessage->text(),
                     QStringLiteral("Are you sure you want to delete %1 ?").arg(book.line));
            // Answers No, so the question is closed and the record kept before the application is
            // torn down.
            Ui::click(form.form3->cmdNO);
        } else {
            QCOMPARE(QGuiApplication::clipboard()->text(), effect);
        }
        QVERIFY(test.messages.texts().isEmpty());
    }

    // Nothing beneath a first-run screen answers a shortcut: no lock, no book.
    void firstRunScreensTakeNoShortcut_data() {
        QTest::addColumn<bool>("agreement");
        QTest::addColumn<int>("key");
        // Two screens with two keys give four rows.
        for (const bool agreement : {true, false}) {
            const char* screen = agreement ? "agreement" : "profile";
            QTest::addRow("%s, Ctrl+L", screen) << agreement << int(Qt::Key_L);
            QTest::addRow("%s, Ctrl+N", screen) << agreement << int(Qt::Key_N);
        }
    }
    void firstRunScreensTakeNoShortcut() {
        QFETCH(bool, agreement);
        QFETCH(int, key);
        TestApp test;
        // With a download date stored, the start shows the profile screen instead of the
        // agreement. It has to be written before the window starts.
        if (!agreement)
            test.execute(QStringLiteral("UPDATE tblLogonInfo SET z_download_date = ?"),
                         {QStringLiteral("2026-01-01T10:00:00")});
        Form4& form = test.start();
        QVERIFY(Ui::bringUp(form));
        Ui::press(key, Qt::ControlModifier);
        // A lock would have put its caption here, and an opened book would have filled the mode
        // label.
        QVERIFY(form.lblSplash->title().isEmpty());
        QVERIFY(mode(form).isEmpty());
        // Covers the shortcuts that the rows do not press: each action has to be disabled,
        // whatever its key.
        for (QAction* action : form.actions())
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    }

    // Ctrl+C, Ctrl+B and Delete belong to a text box that has the focus.
    void aTextBoxKeepsItsKeys() {
        TestApp test;
        Form4& form = openOnRecord(test, Books6[0].second);
        auto* title = Ui::find<QLineEdit>(form, "txtURL");
        title->setFocus(Qt::OtherFocusReason);
        // Gives Ctrl+C a selection to copy. The result must be "Entry", the box's text, and not
        // "hunter2", the record's password.
        title->selectAll();
        Ui::press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Entry"));
        // Home drops the selection and moves the cursor to the front, so Delete takes one letter,
        // "Entry" to "ntry", and not the whole text.
        Ui::press(Qt::Key_Home);
        Ui::press(Qt::Key_Delete);
        QCOMPARE(title->text(), QStringLiteral("ntry"));
        QVERIFY(!form.form3->isVisible());
        // The clipboard still holds the earlier copy; "bob" here would mean that the window's
        // shortcut had fired from inside the box.
        Ui::press(Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Entry"));
    }

    // Only the passwords list copies secrets; another book's list keeps Ctrl+C to itself.
    void onlyThePasswordsListCopiesSecrets() {
        TestApp test;
        openOnRecord(test, Books6[1].second);
        QCOMPARE(focusName(), QStringLiteral("List2"));
        Ui::press(Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), Before);
        Ui::press(Qt::Key_C, Qt::ControlModifier);
        // What the list itself may copy is left open; the test just rules out the password.
        QVERIFY(QGuiApplication::clipboard()->text() != QStringLiteral("hunter2"));
        QVERIFY(test.messages.texts().isEmpty());
    }

    // The copy takes the entry the list shows as selected, also one that Tab and Space chose
    // after a reload had emptied the copy buffers, which shows nothing in the editor: it is read
    // and decrypted for the copy, and the editor keeps what it holds.
    void copyTakesTheSelectedEntry_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("copied");
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << QStringLiteral("bob");
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << QStringLiteral("hunter2");
    }
    void copyTakesTheSelectedEntry() {
        QFETCH(int, key);
        QFETCH(QString, copied);
        TestApp test;
        Form4& form = openOnRecord(test, Books6[0].second);
        form.Form_Activate(); // as when the delete question closes
        // Leaves unsaved text in the editor, so a copy that loaded the chosen record there would
        // overwrite it and be noticed.
        Ui::click(form, "cmdAddPassword");
        Ui::type(form, "txtURL", QStringLiteral("typed, not saved"));
        Ui::find(form, "List1")->setFocus(Qt::TabFocusReason);
        // Space selects the current line without a mouse click, the path on which the editor is
        // not filled.
        Ui::press(Qt::Key_Space);
        QCOMPARE(Ui::selectedRow(form, "List1"), 0);

        Ui::press(key, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QVERIFY(Ui::find<QLabel>(form, "lblCopied")->text().startsWith("Copied"));
        // The copied text came from the record, while both the typed text and the ADD state
        // survived.
        QCOMPARE(Ui::find<QLineEdit>(form, "txtURL")->text(), QStringLiteral("typed, not saved"));
        QCOMPARE(mode(form), QStringLiteral("ADD"));
        QVERIFY(test.messages.texts().isEmpty());
    }

    // With no record chosen there is nothing to copy: the user is told so, and the clipboard
    // keeps what it held.
    void copyingNeedsAChosenRecord() {
        TestApp test;
        Form4& form = openOnRecord(test, Books6[0].second);
        // Saves a second record, so the list has two lines and the missing selection is not due to
        // an empty list.
        Ui::click(form, "cmdAddPassword");
        Ui::type(form, "txtURL", QStringLiteral("Mail"));
        Ui::type(form, "txtUserName", QStringLiteral("eve"));
        Ui::type(form, "txtPassword", QStringLiteral("pw"));
        Ui::press(Qt::Key_Return);
        QCOMPARE(Ui::lines(form, "List1").size(), 2);
        form.Form_Activate(); // a reload leaves no line selected
        Ui::find(form, "List1")->setFocus(Qt::OtherFocusReason);
        QCOMPARE(Ui::selectedRow(form, "List1"), -1);
        for (const Qt::Key key : {Qt::Key_B, Qt::Key_C}) {
            // Cleared for each key, so the comparison below proves exactly one message per key
            // press.
            test.messages.clear();
            Ui::press(key, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->text(), Before);
            QCOMPARE(test.messages.texts(), QStringList{"Please select an entry from the list."});
        }
    }

    // An editor that covers its list hides "Add" and "Delete", and so do their keys: what was
    // typed stays.
    void anOpenEditorKeepsWhatWasTyped_data() {
        // The numbers are positions in Books6: 3 addresses, 4 business cards, 5 notes.
        QTest::addColumn<int>("bookIndex");
        QTest::addColumn<QString>("add");
        QTest::newRow("addresses") << 3 << QStringLiteral("cmdAddressesAdd");
        QTest::newRow("business cards") << 4 << QStringLiteral("cmdAddBusiness");
        QTest::newRow("notes") << 5 << QStringLiteral("cmdAddNote");
    }
    void anOpenEditorKeepsWhatWasTyped() {
        QFETCH(int, bookIndex);
        QFETCH(QString, add);
        const Book& book = Books6[bookIndex].second;
        TestApp test;
        Form4& form = openOnRecord(test, book);
        Ui::click(form, qPrintable(add));
        Ui::type(form, book.firstField, QStringLiteral("Typed"));
        // A working Ctrl+N would start a fresh entry and lose "Typed"; a working Delete would
        // bring up the question.
        Ui::press(Qt::Key_N, Qt::ControlModifier);
        Ui::press(Qt::Key_Delete);
        QCOMPARE(Ui::find<QLineEdit>(form, book.firstField)->text(), QStringLiteral("Typed"));
        QVERIFY(!form.form3->isVisible());
        QVERIFY(test.messages.texts().isEmpty());
    }

    // Manage lies over the book: its keys do not reach the book beneath.
    void manageCoversTheBooksKeys() {
        TestApp test;
        Form4& form = openOnRecord(test, Books6[0].second);
        Ui::click(form, "Command6");
        // Takes the focus off the list and the text boxes, so a key swallowed by one of them
        // cannot be the reason that nothing happens.
        form.Command6->setFocus(Qt::OtherFocusReason);
        // Read once Manage is open, so a change made by opening it does not count.
        const QString before = mode(form);
        Ui::press(Qt::Key_N, Qt::ControlModifier);
        Ui::press(Qt::Key_Delete);
        QCOMPARE(mode(form), before);
        QVERIFY(!form.form3->isVisible());
        QVERIFY(Ui::shown(form, "frameManage"));
    }

    // The shortcuts are the window's actions, each with its key.
    void theWindowListsItsShortcuts() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        QStringList keys;
        // An action without a key would add an empty string and fail the comparison too.
        // PortableText keeps the names the same on each platform and in each language.
        for (const QAction* action : form.actions())
            keys << action->shortcut().toString(QKeySequence::PortableText);
        // Sorted because the order in which the window adds its actions does not matter.
        keys.sort();
        QCOMPARE(keys, (QStringList{"Ctrl+B", "Ctrl+C", "Ctrl+F", "Ctrl+L", "Ctrl+N", "Del"}));
    }
};

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
