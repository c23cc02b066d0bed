/*
 * Checks the screens shown on a data file that has no user account yet: the agreement, then the
 * user's profile, then the login. TestApp holds the App, the data file, the exit code and the
 * messages shown, and its start() returns the Form4 that the tests work through Ui by the names of
 * the controls. How far the user got is kept in the data file, so restart() on the same TestApp
 * has to lead to the screen that comes next. tblLogonInfo holds one row from the beginning and a
 * second once a profile is saved, which is how the tests tell whether a save took place.
 */
#include "support/TestApp.h"
#include "support/Ui.h"

#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"
#include "ui/start/LoginFrame.h"
#include "ui/start/Module1.h"
#include "ui/start/SplashFrame.h"
#include "ui/start/UserSetUpFrame.h"
#include "ui/window/Form4.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Opens a connection of its own, so it counts the rows that are stored in the file and does not
// depend on the state of the program's connection.
qsizetype logonRows(TestApp& test) {
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    return Recordset(db, QStringLiteral("SELECT * FROM tblLogonInfo")).recordCount();
}

// Ends the run as the program would and starts a new one on the same data file.
Form4& restart(TestApp& test) {
    // The window goes first, while the connection is still open. Any Form4 reference from the
    // earlier start is dead after this; use the one returned.
    test.app.window.reset();
    test.app.dbConnection.close();
    // Cleared so that the code left by the earlier run is not taken for an exit of the new one.
    test.exitCode.reset();
    return test.start();
}

// Only types into the four boxes; the caller presses cmdSetUserSave, and the checks run then.
void fillProfile(Form4& form, const QString& user, const QString& password,
                 const QString& confirmation, const QString& email) {
    Ui::type(form, "txtSetUserName", user);
    Ui::type(form, "txtSetUserPass", password);
    Ui::type(form, "txtSetUserConfirmPass", confirmation);
    Ui::type(form, "txtEmail", email);
}

} // namespace

class TestFirstRun : public QObject {
    Q_OBJECT

  private slots:
    // Three starts on one data file: the first is ended after the agreement, the second saves the
    // profile and logs in, and the third must show neither first-run screen again.
    void agreementThenProfileThenLogin() {
        TestApp test;
        Form4& form = test.start();
        auto* next = Ui::find<QPushButton>(form, "cmdAgreementNext");
        auto* agree = Ui::find<QCheckBox>(form, "chkAgree");
        QVERIFY(!next->isEnabled());
        Ui::click(agree);
        QVERIFY(next->isEnabled());
        QVERIFY(agree->isChecked());
        QVERIFY(!agree->isEnabled()); // it cannot be unticked

        Ui::click(next);
        QVERIFY(!Ui::shown(form, "frameAgreement"));
        QVERIFY(Ui::shown(form, "frameUserSetUp"));
        QVERIFY(Ui::shown(form, "frameSetUserProfile"));

        // Ending here and starting again shows the profile screen directly.
        Ui::click(form, "cmdSetUserCancel");
        QCOMPARE(test.exitCode, std::optional<int>(0));
        Form4& again = restart(test);
        QVERIFY(Ui::shown(again, "frameUserSetUp"));
        QVERIFY(!Ui::shown(again, "frameAgreement"));

        // The password has a space and a €, which can be stored, unlike the ł and ś refused in
        // profileChecks(). The e-mail text shows that an address without an @ is accepted.
        fillProfile(again, QStringLiteral("Zoë"), QStringLiteral("pa ss€"),
                    QStringLiteral("pa ss€"), QStringLiteral("no at sign"));
        Ui::click(again, "cmdSetUserSave");
        QVERIFY(test.messages.messages().isEmpty());
        QCOMPARE(logonRows(test), 2);
        QVERIFY(!Ui::shown(again, "frameUserSetUp"));
        QVERIFY(again.frameLogin->isVisibleTo(&again));

        // The new credentials log in.
        Ui::type(again, "txtLoginName", QStringLiteral("zoë"));
        // The name was saved as "Zoë" and is typed above with a small z, which still has to match.
        // The password is typed exactly as it was saved.
        Ui::type(again, "txtLoginPass", QStringLiteral("pa ss€"));
        Ui::click(again, "cmdLogin");
        QVERIFY(test.messages.messages().isEmpty());
        QVERIFY(!again.frameLogin->isVisibleTo(&again));

        // And the next start goes to the login.
        Form4& third = restart(test);
        QVERIFY(!Ui::shown(third, "frameUserSetUp"));
        QVERIFY(!Ui::shown(third, "frameAgreement"));
    }

    // Only one message appears for each save, for the first check that fails. Rows with several
    // empty boxes fix the order: user name before password, password before confirmation,
    // confirmation before e-mail.
    void profileChecks_data() {
        QTest::addColumn<QStringList>("boxes"); // user, password, confirmation, e-mail
        QTest::addColumn<QString>("message");
        QTest::newRow("all empty") << QStringList{"", "", "", ""} << "Please enter a UserName.";
        QTest::newRow("no password") << QStringList{"u", "", "", "e"} << "Please enter a password.";
        QTest::newRow("no confirmation")
            << QStringList{"u", "p", "", ""} << "Please enter a confirmation password.";
        QTest::newRow("no e-mail")
            << QStringList{"u", "p", "p", ""} << "Please enter your email address.";
        QTest::newRow("differ in case")
            << QStringList{"u", "Pass", "pass", "e"}
            << "Your Password and Confirmation Password does not match.";
        // Of the three letters in "łoś" only ł and ś are listed, as o can be stored. Each is named
        // once, although both password boxes contain it.
        QTest::newRow("character outside the code page")
            << QStringList{"u", "łoś", "łoś", "e"}
            << "These characters cannot be stored in an encrypted field: ł ś\n\nPlease replace "
               "them in the password.";
    }
    void profileChecks() {
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);
        TestApp test;
        // With a date in this column the agreement counts as accepted, so the start goes straight
        // to the profile screen that the test fills in.
        test.execute(QStringLiteral("UPDATE tblLogonInfo SET z_download_date = '2026-01-01'"));
        Form4& form = test.start();
        fillProfile(form, boxes[0], boxes[1], boxes[2], boxes[3]);

        Ui::click(form, "cmdSetUserSave");

        QCOMPARE(test.messages.texts(), QStringList{message});
        QCOMPARE(logonRows(test), 1);
        QVERIFY(Ui::shown(form, "frameSetUserProfile"));
        // After a refusal the typed text stays in the boxes, so the user can correct one entry
        // without typing the others again.
        QCOMPARE(Ui::find<QLineEdit>(form, "txtSetUserPass")->text(), boxes[1]);
        QCOMPARE(Ui::find<QLineEdit>(form, "txtEmail")->text(), boxes[3]);
    }

    // Time spent reading the agreement and choosing a password runs the lock beneath the
    // first-run screens, where nothing is locked: the login that follows says nothing of it.
    void noLockNoticeAfterTheSetUp() {
        TestApp test;
        Form4& form = test.start();
        Ui::click(form, "chkAgree");
        Ui::click(form, "cmdAgreementNext");
        // Calls the handler of the lock timer directly, so the test need not wait for its
        // interval.
        form.Timer4_Timer();
        fillProfile(form, "alice", "Tr0ub4dor&3horse", "Tr0ub4dor&3horse", "a@example.org");
        Ui::click(form, "cmdSetUserSave");
        QVERIFY(test.messages.texts().isEmpty());
        QVERIFY(Ui::shown(form, "frameLogin"));
        QVERIFY(form.lblSplash->isVisibleTo(&form));
        QCOMPARE(form.lblSplash->title(), QString());

        // A lock after the set-up still says so.
        form.Timer4_Timer();
        QCOMPARE(form.lblSplash->title(), QStringLiteral("    System Locked"));
    }

    void refusedWriteKeepsTheScreen() {
        TestApp test;
        Form4& form = test.start();
        // Taken after the start, so that the comparison at the end covers just what the clicks
        // did.
        const QByteArray before = test.dataFileBytes();
        // Makes SQLite refuse writes on the program's connection while reads still work. The
        // acceptance can then not be stored, and the program has to report that and stay on the
        // agreement.
        test.app.dbConnection.execute(QStringLiteral("PRAGMA query_only = 1"));
        Ui::click(form, "chkAgree");
        Ui::click(form, "cmdAgreementNext");
        QCOMPARE(test.messages.messages().size(), 1);
        QVERIFY(test.messages.texts().first().contains("readonly"));
        QVERIFY(Ui::shown(form, "frameAgreement"));
        QCOMPARE(test.dataFileBytes(), before);
    }
};

QTEST_MAIN(TestFirstRun)
#include "tst_firstrun.moc"
