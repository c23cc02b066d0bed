/*
 * Drives the main window through simulated clicks and typing and checks what it then shows: list
 * lines, frames, highlights, timers and stacking. Each test builds its own TestApp, so neither
 * rows nor window state pass from one test to the next. Rows are written straight into the
 * database and reach the lists only when the window loads them, at login or through Form_Activate,
 * so a test inserts before it logs in or reloads afterwards. Blink ticks are called by hand, which
 * spares waiting for the timers.
 */
#include "support/TestApp.h"
#include "support/Ui.h"

#include "ui/books/BookSection.h"
#include "ui/manage/ManageSection.h"
#include "ui/start/AgreementFrame.h"
#include "ui/start/LoginFrame.h"
#include "ui/start/SplashFrame.h"
#include "ui/widgets/Colors.h"
#include "ui/window/Form4.h"

#include <QListView>
#include <QPushButton>
#include <QTimer>

namespace {

// These are object names, which findChild matches exactly, case included, so the capital A in
// "frameAddressMAin" has to stay. The pointers found with them are used without a null check.
const QStringList BookFrames = {"framePasswordMain", "framePhoneMain",    "frameEmailMain",
                                "frameAddressMAin",  "frameBusinessMain", "frameNotesMain"};
// Holds more buttons than there are books, so that the highlight check also covers buttons that
// open no book, such as Command6 for Manage.
const QStringList SectionButtons = {"Command1", "Command2", "Command3", "Command4",
                                    "Command5", "Command6", "Command7", "Command8"};

// Three rows in every book, titles in mixed case, so that the sort can be seen.
void fillEveryBook(TestApp& test) {
    // In a new database the order of insertion gives the ids: banana 1, Apple 2, cherry 3. The
    // tests of the hidden id lists count on this order.
    for (const char* title : {"banana", "Apple", "cherry"}) {
        const QString t = QString::fromLatin1(title);
        test.execute(QStringLiteral("INSERT INTO tbl_A (z_c) VALUES (?)"), {t});
        test.execute(QStringLiteral("INSERT INTO tbl_B (z_a) VALUES (?)"), {t});
        test.execute(QStringLiteral("INSERT INTO tbl_C (z_a) VALUES (?)"), {t});
        test.execute(QStringLiteral("INSERT INTO tbl_D (z_a) VALUES (?)"), {t});
        test.execute(QStringLiteral("INSERT INTO tblNotes (z_Title) VALUES (?)"), {t});
    }
    // Ids 1 to 3 again, with one name missing in two of the rows: a NULL leaves its side of the
    // comma empty, giving "adams , " and " , Cher". These rows also show that the sort ignores
    // case, since by character code "Smith" (S is 83) would come before "adams" (a is 97).
    test.execute(QStringLiteral("INSERT INTO tblBusinessCards (z_FName, z_LName) VALUES "
                                "('John', 'Smith'), (NULL, 'adams'), ('Cher', NULL)"));
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

  private slots:
    // Every name the reload, the navigation and the delete dialog empty or show is a control.
    void everyNamedControlExists() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        // findChild returns null for a name that no child bears, so a misspelt entry fails here
        // and is printed.
        for (const QString& name : form.namedControls())
            QVERIFY2(form.findChild<QWidget*>(name), qPrintable(name));
    }

    // A list and its hidden id list are tied together only by line number, so both must come out
    // in the same order after the sort.
    void reloadFillsEveryListSortedWithParallelIds() {
        TestApp test;
        fillEveryBook(test);
        // A row without its display column, which the books never write, shows a placeholder.
        test.execute(QStringLiteral("INSERT INTO tbl_D (z_a) VALUES (NULL)"));
        // Logging in loads the lists, so every row has to be in the database by now.
        Form4& form = test.startLoggedIn();
        const QStringList sorted = {"Apple", "banana", "cherry"};
        for (const char* list : {"List1", "List2", "List3", "List6"})
            QCOMPARE(Ui::lines(form, list), sorted);
        // The row without a title was inserted last but is listed first, ahead of "Apple".
        QCOMPARE(Ui::lines(form, "List4"), QStringList{"(no description)"} + sorted);
        QCOMPARE(Ui::lines(form, "List5"), QStringList({" , Cher", "adams , ", "Smith , John"}));

        // Line i of the hidden list holds the id of line i: "Apple" was the second row added.
        QCOMPARE(Ui::lines(form, "List1support"), QStringList({"2", "1", "3"}));
        // Traced from the rows: " , Cher" was inserted third, "adams , " second and "Smith , John"
        // first, hence 3, 2, 1.
        QCOMPARE(Ui::lines(form, "List5Support"), QStringList({"3", "2", "1"}));
        for (const char* hidden : {"List1support", "List2support", "List3support", "List4support",
                                   "List5Support", "List6support"})
            QVERIFY(!Ui::find(form, hidden)->isVisibleTo(&form));

        // Bold 12 point marks a list that has lines; an empty one keeps its regular 8.25 point
        // font.
        const QFont loaded = Ui::find(form, "List1")->font();
        QVERIFY(loaded.bold());
        QCOMPARE(loaded.pointSize(), 12);

        // Another reload does not add lines twice.
        form.Form_Activate();
        // Form_Activate loads the lists anew, so they must be emptied first: without that, three
        // titles would become six lines.
        QCOMPARE(Ui::lines(form, "List2"), sorted);
    }

    void emptyListsKeepTheRegularFont() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        const QFont font = Ui::find(form, "List3")->font();
        QVERIFY(!font.bold());
        // pointSizeF is needed because pointSize returns a whole number and would lose the quarter
        // point.
        QCOMPARE(font.pointSizeF(), 8.25);
        QCOMPARE(font.family(), QStringLiteral("Courier New"));
        QCOMPARE(Colors::backColor(Ui::find(form, "List3")), QColor(0, 0, 64));

        // The first entry saved loads the first line.
        Ui::click(form, "Command3");
        Ui::click(form, "cmdEmailAdd");
        Ui::type(form, "txtEmailTitle", QStringLiteral("Ann"));
        Ui::type(form, "txtEmailAddress", QStringLiteral("ann@example.org"));
        Ui::click(form, "cmdEmailSave");
        QCOMPARE(Ui::lines(form, "List3"), QStringList{"Ann"});
        // The font changes with the save itself; no Form_Activate is called in between.
        QVERIFY(Ui::find(form, "List3")->font().bold());
    }

    void sectionButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("detail");
        // Opening a book hides its detail frame in every row, but whether that frame is left
        // enabled differs: it is disabled for passwords and business cards and enabled for the
        // others.
        QTest::addColumn<bool>("detailEnabled");
        QTest::newRow("passwords") << "Command1"
                                   << "framePasswordMain"
                                   << "Frame2" << false;
        QTest::newRow("phones") << "Command2"
                                << "framePhoneMain"
                                << "framePhoneSub" << true;
        QTest::newRow("e-mails") << "Command3"
                                 << "frameEmailMain"
                                 << "frameEmailSub" << true;
        QTest::newRow("addresses") << "Command4"
                                   << "frameAddressMAin"
                                   << "frameAddressSub" << true;
        QTest::newRow("notes") << "Command5"
                               << "frameNotesMain"
                               << "frameNotesSub" << true;
        QTest::newRow("business cards") << "Command7"
                                        << "frameBusinessMain"
                                        << "frameBusinessSub" << false;
    }
    void sectionButtons() {
        QFETCH(QString, button);
        QFETCH(QString, frame);
        QFETCH(QString, detail);
        QFETCH(bool, detailEnabled);
        TestApp test;
        Form4& form = test.startLoggedIn();
        Ui::click(form, "Command6"); // Manage first: the book's button must take it away
        // Shown by hand so that the later check proves the click hides it; a frame that was hidden
        // from the start would pass without any work done.
        Ui::find(form, qPrintable(detail))->show();

        Ui::click(form, qPrintable(button));

        QVERIFY(!form.lblSplash->isVisibleTo(&form));
        QVERIFY(!Ui::shown(form, "frameManage"));
        // Exactly one book may be visible, and the others must be disabled as well as hidden, so
        // the two states are compared with the same condition.
        for (const QString& other : BookFrames) {
            QWidget* section = form.findChild<QWidget*>(other);
            QCOMPARE(section->isVisibleTo(&form), other == frame);
            QCOMPARE(section->isEnabled(), other == frame);
        }
        QWidget* detailFrame = Ui::find(form, qPrintable(detail));
        QVERIFY(!detailFrame->isVisibleTo(&form));
        QCOMPARE(detailFrame->isEnabled(), detailEnabled);
        for (const QString& other : SectionButtons) {
            // Command6 was highlighted by the earlier click, so this also proves that the
            // highlight moves and does not pile up.
            const QColor expected =
                other == button ? Colors::SectionHighlight : Colors::buttonFace();
            QCOMPARE(Colors::backColor(form.findChild<QWidget*>(other)), expected);
        }
        QVERIFY(form.Timer4->isActive());
        // The open section lies where the splash was, beside the buttons, with nothing over it.
        QWidget* section = Ui::find(form, qPrintable(frame));
        QCOMPARE(section->geometry().topLeft(), QPoint(168, 8));
        // childAt returns the innermost visible child at a point, here (198, 38), which may be a
        // control inside the section. Hence the test accepts the section itself or anything within
        // it.
        QWidget* top = form.childAt(section->geometry().topLeft() + QPoint(30, 30));
        QVERIFY(top == section || section->isAncestorOf(top));
    }

    void manageLiesOverTheOpenBook() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        Ui::click(form, "Command2");
        Ui::click(form, "Command6");
        QVERIFY(Ui::shown(form, "frameManage"));
        QVERIFY(Ui::shown(form, "framePhoneMain"));
        QVERIFY(Ui::shown(form, "cmdPrintControl"));
        QVERIFY(!Ui::shown(form, "frameManageSub1"));
        // Both frames count as shown, so visibility alone cannot tell which lies on top. The
        // widget found at the middle of the book decides it.
        const QPoint middle = Ui::find(form, "framePhoneMain")->geometry().center();
        QWidget* top = form.childAt(middle);
        QVERIFY(top == form.frameManage || form.frameManage->isAncestorOf(top));
        // Manage takes the highlight from the book beneath it, out of reach until its button.
        QCOMPARE(Colors::backColor(form.Command2), Colors::buttonFace());
        QCOMPARE(Colors::backColor(form.Command6), Colors::SectionHighlight);

        Ui::click(form, "Command2");
        QVERIFY(!Ui::shown(form, "frameManage"));
        QVERIFY(Ui::shown(form, "framePhoneMain"));
        QCOMPARE(Colors::backColor(form.Command2), Colors::SectionHighlight);
        QCOMPARE(Colors::backColor(form.Command6), Colors::buttonFace());
    }

    void blinkRule() {
        TestApp test;
        test.execute(QStringLiteral("INSERT INTO tbl_B (z_a) VALUES ('plumber')"));
        Form4& form = test.startLoggedIn();
        auto* phoneTimer = Ui::find<QTimer>(form, "Timer_Phone");
        auto* addPhone = Ui::find(form, "cmdAddPhone");
        QCOMPARE(phoneTimer->interval(), 1000);
        // A book with rows does not blink, not even before it is opened.
        QVERIFY(!phoneTimer->isActive());

        // Opening it gives "Add" the button face, even when caught in the red phase.
        phoneTimer->start();
        // One tick from the button face turns the button red, which is the phase the click must
        // undo.
        form.framePhoneMain->blinkTick();
        QCOMPARE(Colors::backColor(addPhone), Colors::BlinkRed);
        Ui::click(form, "Command2");
        QVERIFY(!phoneTimer->isActive());
        QCOMPARE(Colors::backColor(addPhone), Colors::buttonFace());

        // An empty book blinks: button face and light red in turn.
        auto* emailTimer = Ui::find<QTimer>(form, "Timer_Email");
        // An empty book may be blinking already, so the timer is stopped first; only then does
        // finding it active prove that opening the book started it.
        emailTimer->stop();
        Ui::click(form, "Command3");
        QVERIFY(emailTimer->isActive());
        auto* addEmail = Ui::find(form, "cmdEmailAdd");
        // The phase at this moment is not assumed: one tick must change the colour and a second
        // must bring it back.
        const QColor before = Colors::backColor(addEmail);
        form.frameEmailMain->blinkTick();
        QVERIFY(Colors::backColor(addEmail) != before);
        form.frameEmailMain->blinkTick();
        QCOMPARE(Colors::backColor(addEmail), before);

        // The notes blink like every book: while there are none.
        auto* notesTimer = Ui::find<QTimer>(form, "Timer_Notes");
        QVERIFY(notesTimer->isActive());
        // The row goes in behind the window's back, so the timer stops only once Form_Activate has
        // read the table again.
        test.execute(QStringLiteral("INSERT INTO tblNotes (z_Title) VALUES ('n')"));
        form.Form_Activate();
        QVERIFY(!notesTimer->isActive());
        Ui::click(form, "Command5");
        QVERIFY(!notesTimer->isActive());
    }

    // The first entry of a book ends the blinking of its "Add" at once, in red phase or not,
    // without the book being opened again.
    void firstEntryEndsTheBlink_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("timer");
        // Names the boxes that receive text before the save; the test then expects that no message
        // was raised.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("save");
        QTest::newRow("passwords")
            << "Command1"
            << "cmdAddPassword"
            << "Timer_Password" << QStringList{"txtURL", "txtUserName", "txtPassword"}
            << "cmdPasswordSave";
        QTest::newRow("addresses")
            << "Command4"
            << "cmdAddressesAdd"
            << "Timer1" << QStringList{"txtAddressTitle", "txtAddressFName", "txtAddressStreet",
                                       "txtAddressCity",  "txtAddressState", "txtAddressCountry",
                                       "txtAddressZIP"}
            << "cmdAddress_Save";
        QTest::newRow("notes") << "Command5"
                               << "cmdAddNote"
                               << "Timer_Notes" << QStringList{"txtNoteTitle", "txtNotesNote"}
                               << "cmdNotesSave";
    }
    void firstEntryEndsTheBlink() {
        QFETCH(QString, section);
        QFETCH(QString, add);
        QFETCH(QString, timer);
        QFETCH(QStringList, typed);
        QFETCH(QString, save);
        TestApp test;
        Form4& form = test.startLoggedIn();
        Ui::click(form, qPrintable(section));
        auto* blink = Ui::find<QTimer>(form, qPrintable(timer));
        QVERIFY(blink->isActive());
        auto* addButton = Ui::find(form, qPrintable(add));
        // Paints the red phase directly, so the test does not depend on when a tick happens to
        // fall.
        Colors::setBackColor(addButton, Colors::BlinkRed);
        Ui::click(form, qPrintable(add));
        for (const QString& box : typed)
            Ui::type(form, qPrintable(box), QStringLiteral("Entry"));
        Ui::click(form, qPrintable(save));
        QCOMPARE(test.messages.texts(), QStringList());
        QVERIFY(!blink->isActive());
        QCOMPARE(Colors::backColor(addButton), Colors::buttonFace());
    }

    // Uses start with no account added, so the first-run agreement is on top. A login would take
    // away the very stacking that is checked here.
    void geometryAndStacking() {
        TestApp test;
        Form4& form = test.start();
        // The login frame covers the section buttons; the first-run frames cover everything.
        for (const QString& button : SectionButtons) {
            QWidget* control = form.findChild<QWidget*>(button);
            QCOMPARE(control->size(), QSize(73, 65));
            QWidget* top = form.childAt(control->geometry().center());
            QVERIFY2(form.frameAgreement->isAncestorOf(top) || top == form.frameAgreement,
                     qPrintable(button));
        }
        QCOMPARE(form.frameLogin->geometry(), QRect(8, 0, 153, 297));
        // The two fit side by side: the login frame spans x 8 to 161 and the splash begins at 168.
        // Their lower edges meet at 297, from 0 + 297 and 8 + 289.
        QCOMPARE(form.lblSplash->geometry(), QRect(168, 8, 560, 289));
        QCOMPARE(Ui::find<QPushButton>(form, "Command1")->toolTip(),
                 QStringLiteral("Password List"));
        QCOMPARE(Ui::find<QPushButton>(form, "Command5")->accessibleName(),
                 QStringLiteral("Personal Notes"));
        QCOMPARE(Ui::find<QPushButton>(form, "cmdDeleteNote")->geometry(), QRect(176, 229, 57, 33));
    }
};

// Supplies main and runs the private slots, pairing each test with the slot of the same name
// ending in _data. The moc include after it is needed because the Q_OBJECT class is defined in a
// source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
