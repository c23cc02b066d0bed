#include "support/TestApp.h"
#include "support/Ui.h"

#include "ui/books/BookSection.h"
#include "ui/manage/ManageSection.h"
#include "ui/start/AgreementFrame.h"
#include "ui/start/LoginFrame.h"
#include "ui/start/UserSetUpFrame.h"
#include "ui/widgets/Colors.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

const QStringList SectionFrames = {"frameAddressMAin", "frameBusinessMain", "frameEmailMain",
                                   "frameManage",      "frameNotesMain",    "framePasswordMain",
                                   "framePhoneMain"};

// The window shown and active, as the user sees it.
void bringUp(Form4& form) {
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

// Every widget that Tab and Shift+Tab reach from where the focus is, round the chain and more.
QList<QWidget*> reachedByTab(Form4& form, int presses = 30) {
    QList<QWidget*> reached;
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (int i = 0; i < presses; ++i) {
            QWidget* focus = QApplication::focusWidget();
            reached << (focus ? focus : &form);
            QTest::keyClick(focus ? focus : &form, key);
        }
    }
    return reached;
}

// What lies beneath the cover cannot be reached: every widget the keyboard reaches is inside it,
// and Space on each of them opens no section.
void onlyInside(Form4& form, QWidget* cover) {
    const QList<QWidget*> reached = reachedByTab(form);
    QVERIFY(!reached.isEmpty());
    // The maker's web link lies beside the login frame, not beneath it.
    const bool linkUncovered = cover == form.frameLogin;
    for (QWidget* widget : reached)
        QVERIFY2(cover->isAncestorOf(widget) ||
                     (linkUncovered && widget->objectName() == QLatin1String("Label48")),
                 qPrintable(widget->objectName()));
    for (const char* button : {"Command1", "Command2", "Command6", "Command8"}) {
        auto* section = Ui::find<QPushButton>(form, button);
        QVERIFY2(!section->isEnabled(), button);
        QTest::keyClick(section, Qt::Key_Space);
    }
    for (const QString& frame : SectionFrames)
        QVERIFY2(!form.findChild<QWidget*>(frame)->isVisibleTo(&form), qPrintable(frame));
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

  private slots:
    void loginRouteStartsInTheUserNameAndReachesNothingBeneath() {
        TestApp test;
        test.addAccount(QStringLiteral("alice"), QStringLiteral("Secret1"));
        Form4& form = test.start();
        form.Timer4->stop();
        bringUp(form);
        QCOMPARE(QApplication::focusWidget(), form.frameLogin->txtLoginName);
        onlyInside(form, form.frameLogin);
        QVERIFY(!test.exitCode);
    }

    // A record with its password open, then the lock: the keyboard is back on the login box and
    // neither the sections nor the password can be reached.
    void afterTheLockOnlyTheLoginIsReachable() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        bringUp(form);
        Ui::click(form, "Command1");
        Ui::click(form, "cmdAddPassword");
        Ui::type(form, "txtURL", QStringLiteral("Bank"));
        Ui::type(form, "txtUserName", QStringLiteral("bob"));
        Ui::type(form, "txtPassword", QStringLiteral("hunter2"));
        Ui::click(form, "cmdPasswordSave");
        Ui::clickRow(form, "List1", 0);
        QVERIFY(Ui::shown(form, "Frame2"));

        form.Timer4_Timer();
        QCOMPARE(QApplication::focusWidget(), form.frameLogin->txtLoginName);
        onlyInside(form, form.frameLogin);
        QVERIFY(test.messages.texts().isEmpty());
    }

    void firstRunScreensCoverEverything_data() {
        QTest::addColumn<bool>("agreement");
        QTest::addColumn<bool>("lockFirst");
        QTest::newRow("agreement") << true << false;
        QTest::newRow("profile") << false << false;
        QTest::newRow("agreement, locked beneath") << true << true;
        QTest::newRow("profile, locked beneath") << false << true;
    }
    void firstRunScreensCoverEverything() {
        QFETCH(bool, agreement);
        QFETCH(bool, lockFirst);
        TestApp test;
        if (!agreement)
            test.execute(QStringLiteral("UPDATE tblLogonInfo SET z_download_date = ?"),
                         {QStringLiteral("2026-01-01T10:00:00")});
        Form4& form = test.start();
        bringUp(form);
        if (lockFirst)
            form.Timer4_Timer();
        QWidget* cover = agreement ? static_cast<QWidget*>(form.frameAgreement)
                                   : static_cast<QWidget*>(form.frameUserSetUp);
        QWidget* first = agreement ? static_cast<QWidget*>(form.frameAgreement->chkAgree)
                                   : static_cast<QWidget*>(form.frameUserSetUp->txtSetUserName);
        if (!lockFirst)
            QCOMPARE(QApplication::focusWidget(), first);
        first->setFocus();
        onlyInside(form, cover);
        QVERIFY(!form.frameLogin->isEnabled());
    }

    void passwordBoxesShowAsterisks() {
        TestApp test;
        test.addAccount(QStringLiteral("alice"), QStringLiteral("Secret1"));
        Form4& form = test.start();
        Ui::type(form.frameLogin->txtLoginPass, QStringLiteral("abc"));
        QCOMPARE(form.frameLogin->txtLoginPass->displayText(), QStringLiteral("***"));
        for (QLineEdit* box :
             {form.frameUserSetUp->txtSetUserPass, form.frameUserSetUp->txtSetUserConfirmPass}) {
            Ui::type(box, QStringLiteral("xy"));
            QCOMPARE(box->displayText(), QStringLiteral("**"));
        }
    }

    // The lock keeps the lists, the hidden id lists and the last section button's highlight;
    // the open record is closed and its fields emptied, and the typed password is cleared.
    void theLockKeepsTheListsAndClosesTheRecord() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        Ui::click(form, "Command1");
        for (const char* title : {"Bank", "Mail"}) {
            Ui::click(form, "cmdAddPassword");
            Ui::type(form, "txtURL", QString::fromLatin1(title));
            Ui::type(form, "txtUserName", QStringLiteral("bob"));
            Ui::type(form, "txtPassword", QStringLiteral("pw"));
            Ui::click(form, "cmdPasswordSave");
        }
        Ui::click(form, "Command1");
        Ui::clickRow(form, "List1", 1);
        const QStringList lines = Ui::lines(form, "List1");
        const QStringList ids = Ui::lines(form, "List1support");

        form.Timer4_Timer();

        QCOMPARE(Ui::lines(form, "List1"), lines);
        QCOMPARE(Ui::lines(form, "List1support"), ids);
        QVERIFY(Ui::find<QLineEdit>(form, "txtURL")->text().isEmpty());
        QVERIFY(Ui::find<QLineEdit>(form, "txtPassword")->text().isEmpty());
        QVERIFY(Ui::find<QLabel>(form, "lblCommand")->text().isEmpty());
        QCOMPARE(Colors::backColor(form.Command1), Colors::SectionHighlight);
        QVERIFY(form.frameLogin->txtLoginPass->text().isEmpty());
    }

    // Manage lies over the book that was showing: the keyboard reaches Manage and the section
    // buttons, nothing of the book beneath, with the buttons and with each panel open. A
    // section button brings the book back within reach.
    void manageCoversTheBookBeneath_data() {
        QTest::addColumn<QString>("panel");
        QTest::newRow("buttons") << QString();
        QTest::newRow("print features") << "cmdPrintControl";
        QTest::newRow("security") << "cmdProfile";
    }
    void manageCoversTheBookBeneath() {
        QFETCH(QString, panel);
        TestApp test;
        Form4& form = test.startLoggedIn();
        bringUp(form);
        Ui::click(form, "Command1");
        Ui::click(form, "Command6");
        if (!panel.isEmpty())
            Ui::click(form, qPrintable(panel));
        if (panel.isEmpty())
            form.frameManage->cmdPrintControl->setFocus();
        for (QWidget* widget : reachedByTab(form))
            QVERIFY2(!form.framePasswordMain->isAncestorOf(widget),
                     qPrintable(widget->objectName()));

        Ui::click(form, "Command1");
        QVERIFY(form.framePasswordMain->isEnabled());
        QVERIFY(!form.frameManage->isVisible());
    }

    void formActivateChangesNoVisibilityAndKeepsTheCount() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        Ui::click(form, "Command1");
        Ui::click(form, "Command6");
        QHash<QWidget*, bool> shown;
        for (QWidget* child : form.findChildren<QWidget*>())
            shown.insert(child, child->isVisibleTo(&form));
        form.Timer4->stop();

        form.Form_Activate();

        QVERIFY(!form.Timer4->isActive());
        for (QWidget* child : form.findChildren<QWidget*>())
            QVERIFY2(child->isVisibleTo(&form) == shown.value(child),
                     qPrintable(child->objectName()));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
