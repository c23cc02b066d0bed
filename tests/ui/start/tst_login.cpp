/*
 * Checks the login, the lock that brings the login back, and the caption animation on the splash
 * frame. A successful login hides and disables the login frame and starts Timer4, which locks the
 * program when it fires; it also starts Timer2, which draws the animation, as long as that has not
 * run to its end. The lock notice and the animation share the caption of lblSplash, so several
 * tests check which of them may write to it. Timer2_Timer() and Timer4_Timer() are called directly
 * where a tick or a lock is wanted, which saves waiting for the intervals.
 */
#include "support/TestApp.h"
#include "support/Ui.h"

#include "ui/start/LoginFrame.h"
#include "ui/start/SplashFrame.h"
#include "ui/widgets/Picture.h"
#include "ui/window/Form4.h"

#include <QPushButton>
#include <QTimer>

namespace {
// Looked up with findChild(), so each entry must equal the object's name letter for letter, odd
// capitals included. A name that is not found gives a null pointer, which the lock test would then
// use.
const QStringList SectionFrames = {"frameAddressMAin", "frameBusinessMain", "frameEmailMain",
                                   "frameManage",      "frameNotesMain",    "framePasswordMain",
                                   "framePhoneMain"};

// Ends with the click and checks nothing, as some callers expect the login to be refused.
void login(Form4& form, const QString& user, const QString& password) {
    Ui::type(form.frameLogin->txtLoginName, user);
    Ui::type(form.frameLogin->txtLoginPass, password);
    Ui::click(form.frameLogin->cmdLogin);
}
} // namespace

class TestLogin : public QObject {
    Q_OBJECT

  private slots:
    void loginOutcomes_data() {
        // The stored password is Secret1 in all rows. "wrong" means that the user name is found
        // but the password differs; "failure" means that there is no such user. The message is the
        // same for both, but the state of the form afterwards is not.
        QTest::addColumn<QString>("storedUser");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("outcome"); // in, wrong password, failure
        QTest::newRow("exact") << "alice"
                               << "alice"
                               << "Secret1"
                               << "in";
        QTest::newRow("user name in other case") << "alice"
                                                 << "ALICE"
                                                 << "Secret1"
                                                 << "in";
        QTest::newRow("password in other case") << "alice"
                                                << "alice"
                                                << "secret1"
                                                << "wrong";
        QTest::newRow("password with a space more") << "alice"
                                                    << "alice"
                                                    << "Secret1 "
                                                    << "wrong";
        QTest::newRow("unknown user name") << "alice"
                                           << "bob"
                                           << "Secret1"
                                           << "failure";
        // The apostrophe must be taken as part of the name and not as the end of a text in SQL.
        QTest::newRow("apostrophe") << "O'Neil"
                                    << "o'neil"
                                    << "Secret1"
                                    << "in";
        // Pasted between quotes in a query, this name would turn the condition into one that is
        // true for all rows. It has to be treated as plain text, and so as an unknown user.
        QTest::newRow("quote injection") << "alice"
                                         << "x' OR '1'='1"
                                         << "Secret1"
                                         << "failure";
    }
    void loginOutcomes() {
        QFETCH(QString, storedUser);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, outcome);
        TestApp test;
        test.addAccount(storedUser, QStringLiteral("Secret1"));
        Form4& form = test.start();
        // Stopped beforehand, so that its state after the attempt shows what the login itself did.
        form.Timer4->stop();

        login(form, user, password);

        LoginFrame& frame = *form.frameLogin;
        if (outcome == u"in") {
            QVERIFY(test.messages.messages().isEmpty());
            QVERIFY(!frame.isVisibleTo(&form));
            QVERIFY(!frame.isEnabled());
            QVERIFY(form.Timer2->isActive());
            QVERIFY(form.Timer4->isActive());
            QCOMPARE(frame.txtLoginName->text(), user);
            // The typed password is not kept once the login has succeeded.
            QCOMPARE(frame.txtLoginPass->text(), QString());
            return;
        }
        QCOMPARE(test.messages.texts(), QStringList{"Login Incorrect!"});
        QCOMPARE(test.messages.messages().first().title, QStringLiteral("Cofferly2.2"));
        QVERIFY(frame.isVisibleTo(&form));
        QVERIFY(!form.Timer2->isActive());
        const bool wrong = outcome == u"wrong";
        // A wrong password empties both boxes and starts the lock timer. An unknown name leaves
        // both as typed, for example "bob" and "Secret1", and the timer stays stopped.
        QCOMPARE(frame.txtLoginName->text(), wrong ? QString() : user);
        QCOMPARE(frame.txtLoginPass->text(), wrong ? QString() : password);
        QCOMPARE(form.Timer4->isActive(), wrong);
    }

    // Each row damages the stored password or its key in a way that keeps it from being read back.
    // The login must then end as an ordinary refusal, even though the password typed is the right
    // one.
    void unreadableStoredPassword_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("Null password") << "UPDATE tblLogonInfo SET z_combo = NULL";
        QTest::newRow("Null key") << "UPDATE tblLogonInfo SET z_key_combo = NULL";
        QTest::newRow("key too long") << "UPDATE tblLogonInfo SET z_key_combo = zeroblob(80)";
        QTest::newRow("not code-page text") << "UPDATE tblLogonInfo SET z_combo = 'Łódź1234'";
    }
    void unreadableStoredPassword() {
        QFETCH(QString, damage);
        TestApp test;
        test.addAccount(QStringLiteral("alice"), QStringLiteral("Secret1"));
        // Leaves the row with table_id 1 alone, so that the damage is done to the added account.
        test.execute(damage + QStringLiteral(" WHERE table_id <> 1"));
        Form4& form = test.start();

        login(form, QStringLiteral("alice"), QStringLiteral("Secret1"));

        QCOMPARE(test.messages.texts(), QStringList{"Login Incorrect!"});
        QVERIFY(form.frameLogin->isVisibleTo(&form));
    }

    void lockHidesEverythingBehindTheLogin() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        Ui::click(form, "Command1");
        Ui::click(form, "Command6");

        form.Timer4_Timer();

        QVERIFY(!form.Timer4->isActive());
        QVERIFY(form.frameLogin->isVisibleTo(&form));
        QVERIFY(form.frameLogin->isEnabled());
        QVERIFY(form.lblSplash->isVisibleTo(&form));
        QCOMPARE(form.lblSplash->title(), QStringLiteral("    System Locked"));
        // The lock keeps the user name for the next login but leaves the password box empty.
        QCOMPARE(form.frameLogin->txtLoginName->text(), QStringLiteral("alice"));
        QVERIFY(form.frameLogin->txtLoginPass->text().isEmpty());
        for (const QString& frame : SectionFrames)
            QVERIFY2(!form.findChild<QWidget*>(frame)->isVisibleTo(&form), qPrintable(frame));
        // The login frame lies over the section buttons again.
        QVERIFY(form.frameLogin->isAncestorOf(form.childAt(form.Command1->geometry().center())));

        login(form, QStringLiteral("alice"), QStringLiteral("Secret1"));
        QVERIFY(form.Timer4->isActive());
        QVERIFY(!form.frameLogin->isVisibleTo(&form));
    }

    void splashAnimation() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        // Both are in milliseconds. The 23 ticks of the animation take about 1.7 seconds, well
        // within the 65 seconds before a lock.
        QCOMPARE(form.Timer2->interval(), 75);
        QCOMPARE(form.Timer4->interval(), 65000);
        QStringList captions;
        for (int tick = 0; tick < 22; ++tick) {
            form.Timer2_Timer();
            captions << form.lblSplash->title();
            QVERIFY(!form.lblSplash->Image1->isVisibleTo(&form));
        }
        QCOMPARE(captions.first(), QStringLiteral("<<"));
        QCOMPARE(captions.at(1), QStringLiteral("<< P"));
        // At the indexes checked up to 15 the caption has as many letters as the index: "Press any
        // button" has 14 without its spaces. A space does not take a tick of its own, as index 15
        // adds " t" at once. The 7 characters still left then come in the 6 ticks up to index 21.
        QCOMPARE(captions.at(14), QStringLiteral("<< Press any button"));
        QCOMPARE(captions.at(15), QStringLiteral("<< Press any button t"));
        QCOMPARE(captions.last(), QStringLiteral("<< Press any button to begin."));
        QVERIFY(form.Timer2->isActive());

        form.Timer2_Timer(); // the 23rd tick ends it
        QVERIFY(form.lblSplash->Image1->isVisibleTo(&form));
        QCOMPARE(form.lblSplash->font().pointSize(), 14);
        // An interval of 0 does not stop a Qt timer; an active one would fire again and again
        // without a pause. So the timer must be found stopped as well.
        QCOMPARE(form.Timer2->interval(), 0);
        QVERIFY(!form.Timer2->isActive());

        // Once it has run, a lock and a further login leave the caption empty.
        form.Timer4_Timer();
        // This login would start Timer2 if the animation had not yet run to its end.
        login(form, QStringLiteral("alice"), QStringLiteral("Secret1"));
        QVERIFY(!form.Timer2->isActive());
        QCOMPARE(form.lblSplash->title(), QString());
    }

    void lockDuringTheAnimation() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        for (int tick = 0; tick < 5; ++tick)
            form.Timer2_Timer();
        form.Timer4_Timer();
        // Two ticks after the lock stand for a timer event that arrives late: they must neither
        // replace the notice nor carry the animation on.
        form.Timer2_Timer();
        form.Timer2_Timer();
        QCOMPARE(form.lblSplash->title(), QStringLiteral("    System Locked"));
        QVERIFY(!form.lblSplash->Image1->isVisibleTo(&form));

        login(form, QStringLiteral("alice"), QStringLiteral("Secret1"));
        QCOMPARE(form.lblSplash->title(), QString());
        // The animation begins anew after the login: the first tick gives "<<" again, not the
        // caption that would have followed the five ticks before the lock.
        form.Timer2_Timer();
        QCOMPARE(form.lblSplash->title(), QStringLiteral("<<"));
    }

    void timerResetRestartsTheCount() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        form.Timer4->stop();
        Ui::click(form, "Command2");
        QVERIFY(form.Timer4->isActive());
        // A timer just started has close to 65000 ms left, so the bound allows 5 seconds for a
        // slow machine. A timer that is not running reports -1 and fails as well.
        QCOMPARE(form.Timer4->remainingTime() > 60000, true);
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
