/*
 * Drives the window from the keyboard and checks what Enter, Ctrl+Enter and Escape do in the
 * editors, on the first-run and login screens, in the credentials and in the delete question. The
 * editor tests share one table that says which screen to open, what to type and which list line
 * must result; their data functions pass an index into it. The tests press keys on whatever has
 * the focus, so the focus has to be set, or be known from the steps before, ahead of each key.
 * Results are read from the lists, the stored accounts and the messages raised.
 */
#include "support/TestApp.h"
#include "support/Ui.h"
#include "ui/window/Screens.h"

#include "data/books/AccountStore.h"
#include "ui/books/Form3.h"
#include "ui/start/AgreementFrame.h"
#include "ui/start/LoginFrame.h"
#include "ui/start/UserSetUpFrame.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using Typing = QList<QPair<QString, QString>>; // box, text

// The marker lets a comparison fail with a readable value when nothing has the focus, instead of
// dereferencing null.
QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

// The boxes are filled in the order of the list, and those not listed keep what they hold.
void fill(Form4& form, const Typing& typing) {
    for (const auto& [box, text] : typing)
        Ui::type(form, qPrintable(box), text);
}

// Sets the focus without a click, so a check box can receive keys without being toggled on the
// way.
void focus(QWidget& window, const QString& name) {
    Ui::find(window, qPrintable(name))->setFocus(Qt::OtherFocusReason);
}

// Screen is the name given to Screens::open(), list the book's list and detail the frame holding
// the editor. Line is the text the list must show once typing has been saved: for the business
// card, first name "John" and last name "Smith" give "Smith , John".
struct Editor {
    QString screen, list, detail, line;
    Typing typing;
};

// Each book's editor after "Add", with what fills its required fields.
const QList<QPair<QString, Editor>>& editors() {
    // Built once and kept for the whole run, so the tests can hold references into it. The order
    // counts: the tests refer to a book by its index here, and the box names passed to
    // editorRows() are matched by the same index.
    static const QList<QPair<QString, Editor>> all = {
        {"passwords",
         {"passwords",
          "List1",
          "Frame2",
          "Bank",
          {{"txtURL", "Bank"}, {"txtUserName", "bob"}, {"txtPassword", "pw"}}}},
        {"phones",
         {"phones editor",
          "List2",
          "framePhoneSub",
          "Home",
          {{"txtPhoneDescription", "Home"}, {"txtPhone", "555"}}}},
        {"e-mails",
         {"e-mails editor",
          "List3",
          "frameEmailSub",
          "Ann",
          {{"txtEmailTitle", "Ann"}, {"txtEmailAddress", "a@example.org"}}}},
        {"addresses",
         {"addresses editor",
          "List4",
          "frameAddressSub",
          "Home",
          {{"txtAddressTitle", "Home"},
           {"txtAddressFName", "Ann"},
           {"txtAddressStreet", "1 Road"},
           {"txtAddressCity", "Town"},
           {"txtAddressState", "ST"},
           {"txtAddressZIP", "12345"}}}},
        {"business cards",
         {"business cards editor",
          "List5",
          "frameBusinessSub",
          "Smith , John",
          {{"txtBusinessFName", "John"}, {"txtBusinessLName", "Smith"}}}},
        {"notes",
         {"notes editor",
          "List6",
          "frameNotesSub",
          "Plan",
          {{"txtNoteTitle", "Plan"}, {"txtNotesNote", "Buy milk"}}}},
    };
    return all;
}

Form4& openEditor(TestApp& test, const Editor& editor) {
    // The cast is valid because the screens in the table are shown by the main window; only the
    // delete question is a window of its own.
    auto& form = static_cast<Form4&>(Screens::open(test, editor.screen));
    // The "passwords" screen is opened without its editor, so "Add" is clicked here. The other
    // rows name an editor screen directly.
    if (editor.screen == QLatin1String("passwords"))
        Ui::click(form, "cmdAddPassword");
    return form;
}

} // namespace

class TestEnterKeys : public QObject {
    Q_OBJECT

    static void editorRows(const QStringList& boxes = {}) {
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("box");
        for (int i = 0; i < editors().size(); ++i) {
            // Without a list of boxes, each book uses the first box of its typing, txtURL for the
            // passwords. With one, the entry at the book's index is used, and an empty or absent
            // entry gives the book no row: the "" at index 4 leaves out the business cards.
            // value() returns an empty string beyond the end, where [] would not be allowed.
            const QString box =
                boxes.isEmpty() ? editors()[i].second.typing.first().first : boxes.value(i);
            if (!box.isEmpty())
                QTest::newRow(qPrintable(editors()[i].first)) << i << box;
        }
    }

  private slots:
    // Enter in a single-line box of an editor saves, as "Save" does.
    void enterInABoxSaves_data() { editorRows(); }
    void enterInABoxSaves() {
        QFETCH(int, book);
        QFETCH(QString, box);
        const Editor& editor = editors()[book].second;
        TestApp test;
        Form4& form = openEditor(test, editor);
        // All required fields are filled before the focus goes back to the box under test, so the
        // Enter that follows meets a complete record.
        fill(form, editor.typing);
        focus(form, box);
        Ui::press(Qt::Key_Return);
        // The list starts out empty, so comparing with a single line shows both that the record
        // was saved and that it was saved once.
        QCOMPARE(Ui::lines(form, qPrintable(editor.list)), QStringList{editor.line});
        QVERIFY(!Ui::shown(form, qPrintable(editor.detail)));
        QVERIFY(form.lblCommand->text().isEmpty());
        QVERIFY(test.messages.texts().isEmpty());
    }

    // A refused save keeps the editor open with what was typed, and the keyboard goes to the
    // first box left empty.
    void enterReportsWhatIsMissing() {
        TestApp test;
        Form4& form = openEditor(test, editors()[0].second);
        Ui::type(form, "txtURL", QStringLiteral("Bank"));
        // The keypad's Enter is a key code of its own, Key_Enter with the keypad modifier, while
        // the main key is Key_Return. Using it here covers the second one.
        Ui::press(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(test.messages.texts(),
                 QStringList{"Please enter a Password, username, and title / URL."});
        QVERIFY(Ui::shown(form, "Frame2"));
        QCOMPARE(Ui::find<QLineEdit>(form, "txtURL")->text(), QStringLiteral("Bank"));
        // Only the title was typed, so both the user name and the password are missing; the user
        // name comes first and gets the focus.
        QCOMPARE(focusName(), QStringLiteral("txtUserName"));
    }

    // In a multi-line box Enter starts a new line; Ctrl+Enter saves.
    void ctrlEnterSavesFromAMultiLineBox_data() {
        editorRows({"txtPasswordComment", "txtPhoneComments", "txtEmailComments",
                    "txtAddressComment", "", "txtNotesNote"});
    }
    void ctrlEnterSavesFromAMultiLineBox() {
        QFETCH(int, book);
        QFETCH(QString, box);
        const Editor& editor = editors()[book].second;
        TestApp test;
        Form4& form = openEditor(test, editor);
        fill(form, editor.typing);
        auto* multi = Ui::find<QPlainTextEdit>(form, qPrintable(box));
        multi->setFocus(Qt::OtherFocusReason);
        // With the cursor at the end, the new line is appended to the text, so the note's "Buy
        // milk" must become "Buy milk" plus a line break. Elsewhere it would split the text and
        // the comparison below would fail.
        multi->moveCursor(QTextCursor::End);
        const QString before = multi->toPlainText();
        Ui::press(Qt::Key_Return);
        QCOMPARE(multi->toPlainText(), before + u'\n');
        // Enter alone must not have saved. Without this check, the list line found after
        // Ctrl+Enter could have come from the first key press.
        QVERIFY(Ui::lines(form, qPrintable(editor.list)).isEmpty());
        Ui::press(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(Ui::lines(form, qPrintable(editor.list)), QStringList{editor.line});
        QVERIFY(test.messages.texts().isEmpty());
    }

    // Escape is the editor's "Cancel"; the passwords, phone and e-mail editors, which have no
    // such button, close alike. Nothing is written, the keyboard goes on in the list, and
    // leaving the section asks nothing.
    void escapeCancels_data() {
        QTest::addColumn<int>("book");
        for (int i = 0; i < editors().size(); ++i)
            QTest::newRow(qPrintable(editors()[i].first)) << i;
    }
    void escapeCancels() {
        QFETCH(int, book);
        const Editor& editor = editors()[book].second;
        TestApp test;
        Form4& form = openEditor(test, editor);
        fill(form, editor.typing);
        Ui::press(Qt::Key_Escape);
        QVERIFY(!Ui::shown(form, qPrintable(editor.detail)));
        // Compares the widgets themselves and not their names, so the focus has to be on the list
        // and not on something inside the closed editor.
        QCOMPARE(QApplication::focusWidget(), Ui::find(form, qPrintable(editor.list)));
        QCOMPARE(Ui::shown(form, qPrintable(editor.list)), true);
        QVERIFY(Ui::lines(form, qPrintable(editor.list)).isEmpty());
        Ui::click(form, "Command6");
        QVERIFY(test.messages.texts().isEmpty());
    }

    void agreementTakesEnterOnceTicked() {
        TestApp test;
        auto& form = static_cast<Form4&>(Screens::open(test, QStringLiteral("agreement")));
        // Enter before the box is ticked must leave the agreement standing.
        Ui::press(Qt::Key_Return);
        QVERIFY(Ui::shown(form, "frameAgreement"));
        // Space ticks the box that has the focus on this screen. The focus then moves to the legal
        // text to show that Enter is accepted from there too.
        Ui::press(Qt::Key_Space);
        focus(form, QStringLiteral("txtLegal"));
        Ui::press(Qt::Key_Return);
        QVERIFY(!Ui::shown(form, "frameAgreement"));
        QVERIFY(Ui::shown(form, "frameUserSetUp"));
        // Moving on to the profile is not enough; the acceptance must also have reached the
        // account store.
        QVERIFY(form.context().accounts().logonState().agreementAccepted);
    }

    void profileTakesEnter() {
        TestApp test;
        auto& form = static_cast<Form4&>(Screens::open(test, QStringLiteral("profile")));
        // The first Enter meets empty boxes and must give the message for the user name. The same
        // screen is then filled in and accepted, so a refusal is shown not to block a later
        // attempt.
        Ui::press(Qt::Key_Return);
        QCOMPARE(test.messages.texts(), QStringList{"Please enter a UserName."});
        fill(form, {{"txtSetUserName", "carol"},
                    {"txtSetUserPass", "pw"},
                    {"txtSetUserConfirmPass", "pw"},
                    {"txtEmail", "c@example.org"}});
        Ui::press(Qt::Key_Return);
        QVERIFY(!Ui::shown(form, "frameUserSetUp"));
        // The new account is read back from the store, and the login screen must be waiting in its
        // user name box.
        QCOMPARE(form.context().accounts().lastAccount()->userName, QStringLiteral("carol"));
        QCOMPARE(focusName(), QStringLiteral("txtLoginName"));
    }

    // Escape on a first-run screen is its "Cancel": the program ends and nothing is written.
    void escapeLeavesTheFirstRun_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("agreement") << QStringLiteral("agreement");
        QTest::newRow("profile") << QStringLiteral("profile");
    }
    void escapeLeavesTheFirstRun() {
        QFETCH(QString, screen);
        TestApp test;
        Screens::open(test, screen);
        // The bytes are taken once the screen is open, so anything written while getting there
        // does not count against Escape.
        const QByteArray before = test.dataFileBytes();
        Ui::press(Qt::Key_Escape);
        // The exit code is optional, so comparing with 0 also fails when the program was not asked
        // to end at all.
        QCOMPARE(test.exitCode, std::optional<int>(0));
        QCOMPARE(test.dataFileBytes(), before);
        QVERIFY(test.messages.texts().isEmpty());
    }

    // Enter after the user name goes on to the password; Enter there logs in.
    void loginTakesEnter() {
        TestApp test;
        auto& form = static_cast<Form4&>(Screens::open(test, QStringLiteral("login")));
        Ui::type(form, "txtLoginName", QStringLiteral("alice"));
        Ui::press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtLoginPass"));
        // The first Enter must only move the focus. A login attempted with the password still
        // empty would have to show up as a message here.
        QVERIFY(test.messages.texts().isEmpty());
        Ui::type(form, "txtLoginPass", QStringLiteral("Secret1"));
        Ui::press(Qt::Key_Return);
        QVERIFY(!Ui::shown(form, "frameLogin"));
        QCOMPARE(focusName(), QStringLiteral("Command1"));
        QVERIFY(test.messages.texts().isEmpty());
    }

    void credentialsTakeEnterAndEscapeWhileEditing() {
        TestApp test;
        auto& form = static_cast<Form4&>(Screens::open(test, QStringLiteral("security")));
        // First part: with the box unticked, nothing is being edited, so Enter and Escape must
        // neither raise a message nor tick it.
        focus(form, QStringLiteral("chkChangeUserPass"));
        Ui::press(Qt::Key_Return);
        Ui::press(Qt::Key_Escape);
        QVERIFY(test.messages.texts().isEmpty());
        QVERIFY(!Ui::find<QCheckBox>(form, "chkChangeUserPass")->isChecked());

        // Second part: Space ticks the box, which still has the focus from the step above. Escape
        // must then untick it and put "alice" back in place of the typed "carol".
        Ui::press(Qt::Key_Space);
        fill(form, {{"Text1", "carol"}});
        Ui::press(Qt::Key_Escape);
        QVERIFY(!Ui::find<QCheckBox>(form, "chkChangeUserPass")->isChecked());
        QCOMPARE(Ui::find<QLineEdit>(form, "Text1")->text(), QStringLiteral("alice"));

        // Third part: editing starts again, this time with the confirmation filled in as well.
        // Enter must save, which ends the editing, and the stored account must now be "carol".
        Ui::click(form, "chkChangeUserPass");
        fill(form, {{"Text1", "carol"}, {"Text3", "Secret1"}});
        Ui::press(Qt::Key_Return);
        QVERIFY(test.messages.texts().isEmpty());
        QVERIFY(!Ui::find<QCheckBox>(form, "chkChangeUserPass")->isChecked());
        QCOMPARE(form.context().accounts().lastAccount()->userName, QStringLiteral("carol"));
    }

    // The question starts on "No": Enter and Escape both answer No; Enter on "Yes" deletes.
    void deleteQuestionKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("toYes");
        QTest::addColumn<bool>("deleted");
        // Keys are stored as int to match the column type. The "Escape on Yes" row shows that
        // Escape answers No wherever the focus is, while Enter follows the focused button.
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false << false;
        QTest::newRow("Enter on No") << int(Qt::Key_Return) << false << false;
        QTest::newRow("Escape on Yes") << int(Qt::Key_Escape) << true << false;
        QTest::newRow("Enter on Yes") << int(Qt::Key_Return) << true << true;
    }
    void deleteQuestionKeys() {
        QFETCH(int, key);
        QFETCH(bool, toYes);
        QFETCH(bool, deleted);
        TestApp test;
        QWidget& question = Screens::open(test, QStringLiteral("delete question"));
        // open() returns the question here, so the main window, whose list shows the outcome, is
        // taken from the application.
        Form4& form = *test.app.window;
        if (toYes)
            Ui::press(Qt::Key_Tab);
        // Confirms where the focus is before the key is pressed. One Tab has to lead from "No" to
        // "Yes", otherwise the rows would test the wrong button.
        QCOMPARE(focusName(), QString::fromLatin1(toYes ? "cmdYES" : "cmdNO"));
        Ui::press(key);
        QVERIFY(!question.isVisible());
        // The list must be empty exactly when the answer was Yes. The check is retried because the
        // list may be updated only after the question has closed.
        QTRY_COMPARE(Ui::lines(form, "List1").isEmpty(), deleted);
        QVERIFY(test.messages.texts().isEmpty());
    }
};

QTEST_MAIN(TestEnterKeys)
#include "tst_enterkeys.moc"
