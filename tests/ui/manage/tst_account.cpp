/*
 * Drives the application window through the account panel of the Manage section and checks both
 * what the screen shows and what the data file then holds. A test builds a TestApp and, in most
 * cases, a Panel on top of it, which logs in and opens the account view. Widgets are reached by
 * object name through Ui, while storedAccount reads the row back over a connection of its own, so
 * a result does not rest on what the window believes it saved. Timer4 counts inactivity: tests
 * stop it, act and see whether it runs again, or call Timer4_Timer directly to bring on the lock.
 */
#include "support/TestApp.h"
#include "support/Ui.h"

#include "cipher/basBlowfish.h"
#include "cipher/basBlowfishFns.h"
#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"
#include "ui/manage/CredentialsPanel.h"
#include "ui/manage/ManageSection.h"
#include "ui/start/LoginFrame.h"
#include "ui/start/SplashFrame.h"
#include "ui/widgets/Colors.h"
#include "ui/window/Form4.h"

#define SQLITE_HAS_CODEC
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// The two refusals of a save, compared with the whole message text. ReConfirm belongs to the check
// that runs first, EnterBoth to the one after it.
const QString ReConfirm = QStringLiteral("Please re-confirm your password.");
const QString EnterBoth = QStringLiteral("Please enter a UserName and Password.");
// The theme's colours: the panel's for a read-only box, a typing box's for an editable one.
QColor grey() {
    // Read at call time and not kept as a constant like Pink: the palette belongs to the
    // QApplication, which main creates only after the constants here are initialised.
    return QApplication::palette().color(QPalette::Window);
}
QColor white() {
    return QApplication::palette().color(QPalette::Base);
}
// Background of the name and password boxes after a successful save. It stays until the check box
// is used again.
const QColor Pink{255, 192, 192};

// Holds the password twice, decrypted in password and as stored in cipher. The cipher and key show
// whether a row was written again even when the password itself stayed the same.
struct StoredAccount {
    int rows = 0;
    QString user, password, email, cipher;
    QByteArray key;
};

// The account row as the data file holds it, the password decrypted under its own key.
StoredAccount storedAccount(TestApp& test) {
    // A separate connection on the same file sees only what the application has committed, and its
    // statements do not reach a trace set on the application's connection.
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    Recordset r(db, QStringLiteral("SELECT * FROM tblLogonInfo"));
    StoredAccount stored;
    stored.rows = int(r.recordCount());
    // The account under test is the last row of the table; the table can hold more than one, as
    // the row count checked after a save shows.
    r.moveLast();
    stored.user = r.text("z_uid");
    stored.email = r.value("z_email").toString();
    stored.key = r.bytes("z_key_combo");
    stored.cipher = r.text("z_combo");
    // The key has to be set before DecryptText, which takes no key argument and works with the one
    // set last. A refused key ends the run, since whatever was decrypted after it would mean
    // nothing.
    if (!BlowfishSetKey(stored.key))
        qFatal("stored key refused");
    stored.password = DecryptText(stored.cipher, test.app.codePage);
    return stored;
}

// Trace callback for sqlite3_trace_v2. For a statement event the third argument is the prepared
// statement and context is the pointer given at registration, here a QStringList that must outlive
// the trace. The SQL is recorded with its placeholders, not the bound values, and with white space
// collapsed so that a prefix can be compared.
int recordStatement(unsigned type, void* context, void* statement, void*) {
    if (type == SQLITE_TRACE_STMT)
        static_cast<QStringList*>(context)->append(
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).simplified());
    return 0;
}

// The window after a login, Manage opened and "Security" pressed.
class Panel {
  public:
    // Keeps references to the TestApp and its window, so the TestApp must be declared first and
    // live longer. The messages are cleared last, which lets a test count only those its own
    // actions cause.
    explicit Panel(TestApp& test) : test(test), form(test.startLoggedIn()) {
        Ui::click(form, "Command6");
        Ui::click(form, "cmdProfile");
        test.messages.clear();
    }

    QString text(const char* name) const { return Ui::find<QLineEdit>(form, name)->text(); }
    QColor back(const char* name) const { return Colors::backColor(Ui::find(form, name)); }
    bool enabled(const char* name) const { return Ui::find(form, name)->isEnabled(); }
    void setEditable(bool editable) {
        // Clicks only when the state differs, because a click toggles: asking for the state the
        // panel already has leaves both it and the typed text alone. Going through a click also
        // runs the same handler a user would.
        if (Ui::find<QCheckBox>(form, "chkChangeUserPass")->isChecked() != editable)
            Ui::click(form, "chkChangeUserPass");
    }
    // Typing counts as activity and starts Timer4, so a test that wants to see what a later click
    // does to the timer has to stop it after this call.
    void fill(const QString& user, const QString& password, const QString& confirmation,
              const QString& email) {
        Ui::type(form, "Text1", user);
        Ui::type(form, "Text2", password);
        Ui::type(form, "Text3", confirmation);
        Ui::type(form, "Text7", email);
    }
    // Answers for four widgets at once: the confirmation box decides, and its label and the two
    // buttons must agree with it. A disagreement ends the whole run, as neither true nor false
    // would describe the panel.
    bool editorShown() const {
        const bool shown = Ui::shown(form, "Text3");
        for (const char* name : {"lblConfirmNewPass", "Command11", "Command12"}) {
            if (Ui::shown(form, name) != shown)
                qFatal("%s does not follow the confirmation box", name);
        }
        return shown;
    }

    TestApp& test;
    Form4& form;
};

// Works on the login frame, so it is for use after a lock; Panel has already done the first login.
void login(Form4& form, const QString& user, const QString& password) {
    Ui::type(form.frameLogin->txtLoginName, user);
    Ui::type(form.frameLogin->txtLoginPass, password);
    Ui::click(form.frameLogin->cmdLogin);
}

} // namespace

// Every test builds its own TestApp, so no account, message or timer state carries over and the
// tests can run in any order or alone.
class TestAccount : public QObject {
    Q_OBJECT

  private slots:
    void securityOpensTheStoredAccountReadOnly() {
        TestApp test;
        Panel panel(test);
        // Stopped so that the check further down proves the clicks started it, not the login
        // before them.
        panel.form.Timer4->stop();
        // Pressing the Manage button again closes the account view Panel had opened, so the next
        // click is seen to open it from the closed state.
        Ui::click(panel.form, "Command6");
        QVERIFY(!Ui::shown(panel.form, "frameManageSub2"));

        Ui::click(panel.form, "cmdProfile");

        QVERIFY(panel.form.Timer4->isActive());
        QVERIFY(Ui::shown(panel.form, "frameManageSub2"));
        QVERIFY(panel.enabled("frameManageSub2"));
        for (const char* hidden : {"cmdPrintControl", "cmdProfile", "frameManageSub1"})
            QVERIFY2(!Ui::shown(panel.form, hidden), hidden);
        QCOMPARE(panel.text("Text1"), QStringLiteral("alice"));
        QCOMPARE(panel.text("Text2"), QStringLiteral("Secret1"));
        // Masked until its button shows it.
        QCOMPARE(Ui::find<QLineEdit>(panel.form, "Text2")->echoMode(), QLineEdit::Password);
        QCOMPARE(panel.text("Text7"), QStringLiteral("me@example.org"));
        QVERIFY(!Ui::find<QCheckBox>(panel.form, "chkChangeUserPass")->isChecked());
        QVERIFY(!panel.editorShown());
        for (const char* box : {"Text1", "Text2", "Text7"})
            QVERIFY2(!panel.enabled(box), box);
        QCOMPARE(panel.back("Text1"), grey());
        QCOMPARE(panel.back("Text2"), grey());
        // On first opening the address box takes the menu's colour, unlike the other two. Once the
        // check box has been ticked and cleared it is white instead, as the next test expects.
        QCOMPARE(panel.back("Text7"), QApplication::palette("QMenu").color(QPalette::Window));
        QVERIFY(Ui::find(panel.form, "Text1")->font().bold());
        QVERIFY(Ui::find(panel.form, "Text2")->font().bold());
        QVERIFY(test.messages.messages().isEmpty());
    }

    // The check box switches the panel's states; what is typed there is input like any other,
    // so it restarts the inactivity count.
    void checkBoxSwitchesStatesAndTypingIsActivity() {
        TestApp test;
        Panel panel(test);
        panel.form.Timer4->stop();

        panel.setEditable(true);
        for (const char* box : {"Text1", "Text2", "Text7"}) {
            QVERIFY2(panel.enabled(box), box);
            QCOMPARE(panel.back(box), white());
        }
        QVERIFY(panel.editorShown());
        // The confirmation is masked and shown with the password.
        QCOMPARE(Ui::find<QLineEdit>(panel.form, "Text3")->echoMode(), QLineEdit::Password);

        panel.setEditable(false);
        for (const char* box : {"Text1", "Text2", "Text7"})
            QVERIFY2(!panel.enabled(box), box);
        QCOMPARE(panel.back("Text1"), grey());
        QCOMPARE(panel.back("Text2"), grey());
        QCOMPARE(panel.back("Text7"), white());
        QVERIFY(!panel.editorShown());

        panel.setEditable(true);
        // Ticking the box may itself have started the timer, so it is stopped again here; only the
        // typing can then make it active.
        panel.form.Timer4->stop();
        panel.fill("x", "y", "y", "z");
        QVERIFY(panel.form.Timer4->isActive());
    }

    // What was typed is put aside: the stored account shows again, never an unsaved password.
    void cancelShowsTheStoredValuesAgain() {
        TestApp test;
        Panel panel(test);
        const StoredAccount before = storedAccount(test);
        panel.setEditable(true);
        panel.fill("mallory", "Unsaved9", "Unsaved9", "m@example.org");
        panel.form.Timer4->stop();

        Ui::click(panel.form, "Command11");

        QVERIFY(panel.form.Timer4->isActive());
        QVERIFY(!Ui::find<QCheckBox>(panel.form, "chkChangeUserPass")->isChecked());
        QVERIFY(!panel.editorShown());
        QCOMPARE(panel.text("Text1"), QStringLiteral("alice"));
        QCOMPARE(panel.text("Text2"), QStringLiteral("Secret1"));
        QCOMPARE(panel.text("Text7"), QStringLiteral("me@example.org"));
        // The confirmation box is hidden while the panel is read-only, so the panel is made
        // editable again to show that the typed confirmation is gone as well.
        panel.setEditable(true);
        QCOMPARE(panel.text("Text3"), QString());
        // Comparing the cipher is stricter than comparing the password: saving the same password
        // again would give a new key and cipher, so an equal cipher means the password was not
        // written anew.
        QCOMPARE(storedAccount(test).cipher, before.cipher);
        QVERIFY(test.messages.messages().isEmpty());
    }

    // The panel left editable opens editable again, with the stored values read afresh.
    void reopenedPanelShowsFreshValuesInItsState() {
        TestApp test;
        Panel panel(test);
        panel.setEditable(true);
        panel.fill("typed", "Typed1", "Typed1", "t@example.org");
        Ui::click(panel.form, "Command6");
        Ui::click(panel.form, "cmdProfile");
        QVERIFY(panel.editorShown());
        QVERIFY(panel.enabled("Text1"));
        QCOMPARE(panel.text("Text1"), QStringLiteral("alice"));
        QCOMPARE(panel.text("Text2"), QStringLiteral("Secret1"));
        QCOMPARE(panel.text("Text3"), QString());
    }

    // Rows follow the order of the checks: confirmation first, then empty fields, then characters
    // that cannot be stored. Two empty passwords count as equal, so that row passes the first
    // check and gets EnterBoth, while "a" against "b" with an empty name gets ReConfirm. The last
    // row matches and has a name, so it reaches the third check, whose message lists 日 and 本
    // separately.
    void saveChecksInOrder_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty confirmation") << "alice"
                                            << "Secret1"
                                            << "" << ReConfirm;
        QTest::newRow("differ in letter case") << "alice"
                                               << "NewPass1"
                                               << "newpass1" << ReConfirm;
        QTest::newRow("mismatch beats an empty name") << ""
                                                      << "a"
                                                      << "b" << ReConfirm;
        QTest::newRow("both passwords empty") << "alice"
                                              << ""
                                              << "" << EnterBoth;
        QTest::newRow("empty user name") << ""
                                         << "NewPass1"
                                         << "NewPass1" << EnterBoth;
        QTest::newRow("outside the code page")
            << "alice" << QString::fromUtf8("Pass日本") << QString::fromUtf8("Pass日本")
            << QString::fromUtf8("These characters cannot be stored in an encrypted field: 日 "
                                 "本\n\nPlease replace them in the password.");
    }
    void saveChecksInOrder() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        TestApp test;
        Panel panel(test);
        // The file is compared byte by byte, which also catches a write to some other table or one
        // that puts back equal values.
        const QByteArray before = test.dataFileBytes();
        panel.setEditable(true);
        panel.fill(user, password, confirmation, "new@example.org");
        panel.form.Timer4->stop();

        Ui::click(panel.form, "Command12");

        QVERIFY(panel.form.Timer4->isActive());
        // Comparing the whole list means exactly one message: the first failing check ends the
        // save, and later ones stay silent.
        QCOMPARE(test.messages.texts(), QStringList{message});
        QCOMPARE(test.dataFileBytes(), before);
        QVERIFY(panel.editorShown());
        QCOMPARE(panel.text("Text1"), user);
        QCOMPARE(panel.text("Text2"), password);
        QCOMPARE(panel.text("Text3"), confirmation);
        QCOMPARE(panel.text("Text7"), QStringLiteral("new@example.org"));
        QCOMPARE(panel.back("Text1"), white());
    }

    // One UPDATE writes name, password, key and address; the panel turns read-only and pink;
    // the new credentials log in after the next lock, the old ones do not.
    void saveWritesOneUpdateAndTheNewPasswordLogsIn() {
        TestApp test;
        Panel panel(test);
        const StoredAccount before = storedAccount(test);
        // The € and é lie outside ASCII yet must be accepted and come back unchanged, in contrast
        // to the 日本 row above.
        const QString password = QString::fromUtf8("N€w pass & é");
        panel.setEditable(true);
        panel.fill("Bob & Co", password, password, "");
        QStringList statements;
        sqlite3* db = test.app.dbConnection.handle();
        // The trace sits on the application's own connection and is set after the typing, so the
        // list holds just what the save runs. It is removed right after the click, before later
        // queries could add to the list.
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, recordStatement, &statements);

        Ui::click(panel.form, "Command12");
        sqlite3_trace_v2(db, 0, nullptr, nullptr);

        QVERIFY(test.messages.messages().isEmpty());
        // With a single statement the save is atomic: the name, password, key and address cannot
        // end up half old and half new.
        QCOMPARE(statements.size(), 1);
        QVERIFY2(statements.first().startsWith("UPDATE tblLogonInfo"),
                 qPrintable(statements.first()));
        const StoredAccount after = storedAccount(test);
        QCOMPARE(after.rows, 2);
        QCOMPARE(after.user, QStringLiteral("Bob & Co"));
        QCOMPARE(after.password, password);
        // QString compares null and empty as equal, so this holds whether the cleared address is
        // stored as NULL or as empty text.
        QCOMPARE(after.email, QString());
        QVERIFY(after.key != before.key);
        QVERIFY(!Ui::find<QCheckBox>(panel.form, "chkChangeUserPass")->isChecked());
        QVERIFY(!panel.editorShown());
        QVERIFY(!panel.enabled("Text1"));
        QCOMPARE(panel.back("Text1"), Pink);
        QCOMPARE(panel.back("Text2"), Pink);
        QCOMPARE(panel.back("Text7"), white());

        // Calls the timer's handler directly, which locks the window at once without waiting for
        // the inactivity time to pass.
        panel.form.Timer4_Timer();
        login(panel.form, "alice", "Secret1");
        QCOMPARE(test.messages.texts(), QStringList{"Login Incorrect!"});
        QVERIFY(panel.form.frameLogin->isVisible());
        // The name was saved as "Bob & Co": logging in ignores its letter case. The message count
        // stays at 1, the earlier refusal, so this login added none.
        login(panel.form, "bob & co", password);
        QCOMPARE(test.messages.messages().size(), 1);
        QVERIFY(!panel.form.frameLogin->isVisible());
    }

    void samePasswordSavedTwiceGetsNewKeys() {
        TestApp test;
        Panel panel(test);
        QList<StoredAccount> saved;
        for (int i = 0; i < 2; ++i) {
            // A save leaves the panel read-only, so each round has to make it editable again. Name
            // and password already hold the stored values; only the confirmation needs typing.
            panel.setEditable(true);
            Ui::type(panel.form, "Text3", QStringLiteral("Secret1"));
            Ui::click(panel.form, "Command12");
            saved << storedAccount(test);
        }
        QVERIFY(test.messages.messages().isEmpty());
        QCOMPARE(saved[0].password, QStringLiteral("Secret1"));
        QCOMPARE(saved[1].password, QStringLiteral("Secret1"));
        QVERIFY(saved[0].key != saved[1].key);
        QVERIFY(saved[0].cipher != saved[1].cipher);
        // Pink stays until the check box is used again.
        QCOMPARE(panel.back("Text1"), Pink);
        panel.setEditable(true);
        QCOMPARE(panel.back("Text1"), white());
    }

    void refusedWriteKeepsWhatWasTyped() {
        TestApp test;
        Panel panel(test);
        // Makes SQLite refuse writes on this connection from here on. It is set after Panel has
        // logged in, so only the save meets the refusal.
        test.app.dbConnection.execute(QStringLiteral("PRAGMA query_only = 1"));
        const QByteArray before = test.dataFileBytes();
        panel.setEditable(true);
        panel.fill("carol", "lantern harbor 92", "lantern harbor 92", "c@example.org");

        Ui::click(panel.form, "Command12");

        QCOMPARE(test.messages.messages().size(), 1);
        QVERIFY2(test.messages.texts().first().contains("readonly"),
                 qPrintable(test.messages.texts().first()));
        QCOMPARE(test.dataFileBytes(), before);
        QVERIFY(panel.editorShown());
        QCOMPARE(panel.text("Text1"), QStringLiteral("carol"));
        QCOMPARE(panel.text("Text2"), QStringLiteral("lantern harbor 92"));
        QCOMPARE(panel.back("Text1"), white());
    }

    // While the login frame is shown nothing leads to the panel: not the mouse, not the keyboard.
    void panelUnreachableWithoutLogin() {
        TestApp test;
        // Starts the application without logging in, so the login frame is in front; the account
        // exists, but nobody has used it yet.
        test.addAccount(QStringLiteral("alice"), QStringLiteral("Secret1"));
        Form4& form = test.start();
        QVERIFY(!form.Command6->isEnabled());
        Ui::click(form, "Command6");
        QTest::keyClick(form.Command6, Qt::Key_Space);
        QVERIFY(!Ui::shown(form, "frameManage"));

        // Qt reports a focus widget only for the active window, so without this wait the loop
        // could find none and fail for the wrong reason.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.frameLogin->txtLoginName->setFocus();
        // Walks the focus on from the name box with thirty Tab presses, checking before each one
        // that it is neither on the Manage button nor inside the Manage frame.
        for (int i = 0; i < 30; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QVERIFY2(focus != static_cast<QWidget*>(form.Command6) &&
                         !form.frameManage->isAncestorOf(focus),
                     qPrintable(focus->objectName()));
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QVERIFY(!Ui::shown(form, "frameManage"));
    }

    // The lock hides the panel with the Manage section; after the next login it is closed.
    void lockHidesThePanel() {
        TestApp test;
        Panel panel(test);
        panel.form.Timer4_Timer();
        QVERIFY(!Ui::shown(panel.form, "frameManage"));
        QVERIFY(!panel.form.Command6->isEnabled());
        login(panel.form, "alice", "Secret1");
        Ui::click(panel.form, "Command6");
        // The section comes back at its first view, with the button that opens the account and not
        // the account itself.
        QVERIFY(!Ui::shown(panel.form, "frameManageSub2"));
        QVERIFY(Ui::shown(panel.form, "cmdProfile"));
    }
};

QTEST_MAIN(TestAccount)
#include "tst_account.moc"
