/*
 * Drives the search box of the book sections through the running window and compares three views
 * of the same records: the lines shown, the hidden id list beside them, and the rows in the data
 * file. A test fills the tables or adds records through the editor, logs in, opens a section,
 * types into its box and then reads the lists. The helpers that read the data file open a
 * connection of their own, so they see what was written and not what the window believes. The last
 * two tests cover the password proposal in the credentials panel instead.
 */
#include "support/TestApp.h"
#include "support/Ui.h"

#include "data/books/BookStore.h"
#include "data/books/EncryptedField.h"
#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"
#include "ui/books/BookListModel.h"
#include "ui/books/BookListView.h"
#include "ui/books/BookSection.h"
#include "ui/books/Form3.h"
#include "ui/manage/CredentialsPanel.h"
#include "ui/start/AgreementFrame.h"
#include "ui/start/LoginFrame.h"
#include "ui/widgets/PasswordGeneratorDialog.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// Several tests depend on the mix of letters here. "ban" has to match exactly two titles, Bank and
// bankruptcy, because the Escape, leaving and Ctrl+F tests count them. "Œuvre" has a plain e at
// its end and "cœur" has none, so the two part ways when an e is searched.
const QStringList Titles = {"Bank",  "bankruptcy", QString::fromUtf8("Élan"),
                            "Mail",  "Zoë",        QString::fromUtf8("école"),
                            "Œuvre", "cœur",       QString::fromUtf8("ÿes")};

// Gives the titles in the order of their ids, which is the order they were added, while the window
// shows them sorted. A test that adds Banana after Mail therefore expects Mail first here and
// Banana first in the list.
QStringList storedTitles(TestApp& test) {
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    QStringList titles;
    for (Recordset r(db, QStringLiteral("SELECT z_c FROM tbl_A ORDER BY z_id")); !r.eof();
         r.moveNext())
        titles << r.text("z_c");
    return titles;
}

// The record ids as the hidden id list shows them, by title.
QString idOf(TestApp& test, const QString& title) {
    // Titles have to be unique within a test: with two equal ones this takes whichever row the
    // query yields first. A title that is not stored gives an empty string, which equals no id in
    // the list.
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    Recordset r(db, QStringLiteral("SELECT z_id FROM tbl_A WHERE z_c = ?"), {title});
    return r.eof() ? QString() : QString::number(r.integer("z_id"));
}

// The list model of a section, checked from now on, at every reset and search, by the model
// tester; it lives as long as the model.
void checkModel(Form4& form, const char* section) {
    BookListModel* model = &Ui::find<BookSection>(form, section)->model();
    // In QtTest mode a breach of the item model rules fails the test that is running, even when
    // the lines compared at the end are right.
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 model);
}

// The passwords book with the titles, its section open and its list model checked.
Form4& passwordsWith(TestApp& test, const QStringList& titles) {
    // The rows go in before the program starts, so its first read of the book already holds them
    // and no reload is needed. They get no user name, so a search in these tests can match by
    // title only, until a record is saved through the window.
    for (const QString& title : titles)
        test.execute(QStringLiteral("INSERT INTO tbl_A (z_c, z_d) VALUES (?, 'c')"), {title});
    Form4& form = test.startLoggedIn();
    checkModel(form, "framePasswordMain");
    Ui::click(form, "Command1");
    return form;
}

// The default is the box of the passwords book; the other books use txtFind2 to txtFind6.
QLineEdit* findBox(Form4& form, const char* name = "txtFind1") {
    return Ui::find<QLineEdit>(form, name);
}

// Adds a password record through the window, as the user does.
void addPassword(Form4& form, const QString& title, const QString& user) {
    Ui::click(form, "cmdAddPassword");
    Ui::type(form, "txtURL", title);
    Ui::type(form, "txtUserName", user);
    Ui::type(form, "txtPassword", QStringLiteral("pw"));
    Ui::click(form, "cmdPasswordSave");
}

// Decrypts the password in the last row of the account table. A value that cannot be opened comes
// back as an empty string, so a comparison with the expected password then fails instead of
// passing unnoticed.
QString storedAccountPassword(TestApp& test) {
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    Recordset r(db, QStringLiteral("SELECT * FROM tblLogonInfo"));
    r.moveLast();
    return EncryptedField::open(r, QStringLiteral("z_combo"), QStringLiteral("z_key_combo"),
                                test.app.codePage)
        .value_or(QString());
}

// The focus widget is null while no window of the program is active, so a test has to activate the
// form before it asks this.
bool hasFocus(QWidget* widget) {
    return QApplication::focusWidget() == widget;
}

} // namespace

// Qt runs a slot once for each row of the slot with the same name plus "_data", and QFETCH takes
// the columns by name and type. Each run builds its own TestApp, so records, ids and messages do
// not carry over from one row to the next.
class TestFind : public QObject {
    Q_OBJECT

  private slots:
    // The list shows the lines that hold the typed text, in their order, and the hidden id list
    // the ids of exactly those lines.
    void narrowsToTheLinesThatHoldTheText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("letter case") << "BANK" << QStringList{"Bank", "bankruptcy"};
        QTest::newRow("accent typed, none stored") << "ÉCOLE" << QStringList{"école"};
        QTest::newRow("no accent typed, accent stored") << "elan" << QStringList{"Élan"};
        // An accented letter matches its plain form and its other accents, but œ does not count as
        // o and e: "Œuvre" is found through its last letter, and "cœur" is missing from the
        // result.
        QTest::newRow("é finds e, é, É and ë")
            << "é" << QStringList{"Élan", "Zoë", "école", "Œuvre", "ÿes"};
        QTest::newRow("Œ finds œ") << "Œ" << QStringList{"Œuvre", "cœur"};
        QTest::newRow("œ finds Œ") << "œu" << QStringList{"Œuvre", "cœur"};
        QTest::newRow("Ÿ finds ÿ and y") << "Ÿ" << QStringList{"bankruptcy", "ÿes"};
        QTest::newRow("inside a line") << "UPT" << QStringList{"bankruptcy"};
        QTest::newRow("empty") << "" << Titles;
        QTest::newRow("no match") << "xyz" << QStringList{};
    }
    // The expected lines are picked out of the full list as the window shows it, so the rows in
    // the data slot say which titles match and need not repeat the sort order.
    void narrowsToTheLinesThatHoldTheText() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        TestApp test;
        Form4& form = passwordsWith(test, Titles);
        const QStringList all = Ui::lines(form, "List1");
        QCOMPARE(all.size(), Titles.size());

        Ui::type(form, "txtFind1", typed);
        QStringList expected, expectedIds;
        for (const QString& line : all) {
            if (found.contains(line)) {
                expected << line;
                expectedIds << idOf(test, line);
            }
        }
        // Guards the table itself. A title misspelt in the data would never be met in the loop and
        // would drop out of the expectation; the sizes then differ and the test fails here.
        QCOMPARE(expected.size(), found.size());
        QCOMPARE(Ui::lines(form, "List1"), expected);
        QCOMPARE(Ui::lines(form, "List1support"), expectedIds);
    }

    // "mm" leaves Gamma alone at row 0, where the full list has Alpha. A click that took the row
    // as a place in the full list would view, and then delete, the wrong record; the title, the id
    // list and the dialog are each checked against Gamma for that reason.
    void viewAndDeleteActOnTheShownRecord() {
        TestApp test;
        Form4& form = passwordsWith(test, {"Alpha", "Beta", "Gamma"});
        Ui::type(form, "txtFind1", QStringLiteral("mm"));
        QCOMPARE(Ui::lines(form, "List1"), QStringList{"Gamma"});

        Ui::clickRow(form, "List1", 0);
        QCOMPARE(Ui::find<QLineEdit>(form, "txtURL")->text(), QStringLiteral("Gamma"));
        QCOMPARE(Ui::find<QListView>(form, "List1support")->currentIndex().data().toString(),
                 idOf(test, "Gamma"));

        // The click returns while the question is still open, so the test can read the dialog and
        // answer it. The record is deleted only after cmdYES.
        Ui::click(form, "cmdDeletePassword");
        Form3& dialog = *form.form3;
        QCOMPARE(dialog.lblMessage->text(),
                 QStringLiteral("Are you sure you want to delete Gamma ?"));
        QCOMPARE(dialog.lblSupport_ID->text(), idOf(test, "Gamma"));
        Ui::click(dialog.cmdYES);
        QCOMPARE(storedTitles(test), QStringList({"Alpha", "Beta"}));
        // The reload keeps the search: nothing is left that holds "mm".
        QTRY_COMPARE(Ui::find<BookSection>(form, "framePasswordMain")->model().lines().size(), 2);
        // The model's lines() are not narrowed by the search: it holds Alpha and Beta while the
        // list shows nothing. That is why clearing the box brings both back.
        QCOMPARE(findBox(form)->text(), QStringLiteral("mm"));
        QCOMPARE(Ui::lines(form, "List1"), QStringList{});
        findBox(form)->clear();
        QCOMPARE(Ui::lines(form, "List1"), QStringList({"Alpha", "Beta"}));
    }

    // A saved record is shown and selected. One the search would leave out ends the search, so
    // that the whole list shows where it went; one the search finds keeps it.
    void aSavedRecordIsShownAndSelected_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("search"); // after the save
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("added, not found by the search")
            << false << "Zebra"
            << "" << QStringList({"Alpha", "Beta", "Gamma", "Zebra"});
        QTest::newRow("added, found by the search") << false << "Hammer"
                                                    << "mm" << QStringList({"Gamma", "Hammer"});
        QTest::newRow("renamed out of the search") << true << "Delta"
                                                   << "" << QStringList({"Alpha", "Beta", "Delta"});
        QTest::newRow("renamed within the search") << true << "Gimmick"
                                                   << "mm" << QStringList({"Gimmick"});
    }
    // The titles decide each case, as the user name "bob" holds no "mm". Hammer and Gimmick hold
    // it, so the search stays; Zebra and Delta do not, so the box is emptied and all the lines
    // return.
    void aSavedRecordIsShownAndSelected() {
        QFETCH(bool, edit);
        QFETCH(QString, title);
        QFETCH(QString, search);
        QFETCH(QStringList, lines);
        TestApp test;
        Form4& form = passwordsWith(test, {"Alpha", "Beta", "Gamma"});
        Ui::type(form, "txtFind1", QStringLiteral("mm"));
        if (edit) {
            // Row 0 of the narrowed list is Gamma, the one title that holds "mm", so the edit
            // renames Gamma in each of the edit rows.
            Ui::clickRow(form, "List1", 0);
            Ui::type(form, "txtURL", title);
            Ui::type(form, "txtUserName", QStringLiteral("bob"));
            Ui::type(form, "txtPassword", QStringLiteral("pw"));
            Ui::click(form, "cmdPasswordSave");
        } else {
            addPassword(form, title, QStringLiteral("bob"));
        }
        QVERIFY(test.messages.texts().isEmpty());
        QCOMPARE(findBox(form)->text(), search);
        QCOMPARE(Ui::lines(form, "List1"), lines);
        // value() gives an empty string for a row outside the list, such as -1 for no selection,
        // so a lost selection fails the comparison instead of stopping the program.
        QCOMPARE(Ui::lines(form, "List1").value(Ui::selectedRow(form, "List1")), title);
        QCOMPARE(Ui::find<QListView>(form, "List1support")->currentIndex().data().toString(),
                 idOf(test, title));
        QVERIFY(!Ui::shown(form, "Frame2"));
    }

    void escapeOrAnEmptyBoxShowsEveryLine_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("emptied") << false;
    }
    void escapeOrAnEmptyBoxShowsEveryLine() {
        QFETCH(bool, escape);
        TestApp test;
        Form4& form = passwordsWith(test, Titles);
        Ui::type(form, "txtFind1", QStringLiteral("ban"));
        QCOMPARE(Ui::lines(form, "List1").size(), 2);
        if (escape) {
            QTest::keyClick(findBox(form), Qt::Key_Escape);
        } else {
            // One Backspace for each letter of "ban". The search runs through "ba" and "b" on its
            // way to the empty box, and the model tester watches those steps too.
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(findBox(form), Qt::Key_Backspace);
        }
        QCOMPARE(findBox(form)->text(), QString());
        QCOMPARE(Ui::lines(form, "List1").size(), Titles.size());
        QCOMPARE(Ui::lines(form, "List1support").size(), Titles.size());
        QVERIFY(form.isVisible()); // Escape ends the search, not the program
        QVERIFY(!test.exitCode);
    }

    // The user names are stored encrypted; the search finds a record by them too.
    void passwordsMatchTheUserName() {
        TestApp test;
        Form4& form = passwordsWith(test, {});
        addPassword(form, QStringLiteral("First site"), QString::fromUtf8("Renée"));
        addPassword(form, QStringLiteral("Second site"), QStringLiteral("bob"));
        addPassword(form, QStringLiteral("Bobcat fans"), QStringLiteral("carol"));
        QVERIFY(test.messages.texts().isEmpty());

        Ui::type(form, "txtFind1", QStringLiteral("RENEE"));
        QCOMPARE(Ui::lines(form, "List1"), QStringList{"First site"});
        Ui::type(form, "txtFind1", QStringLiteral("bob"));
        // Two different reasons to match: "Bobcat fans" by its title, as its user name is carol,
        // and "Second site" by its user name. The list is sorted, so the record with the user name
        // bob is at row 1.
        QCOMPARE(Ui::lines(form, "List1"), QStringList({"Bobcat fans", "Second site"}));
        Ui::clickRow(form, "List1", 1);
        QCOMPARE(Ui::find<QLineEdit>(form, "txtUserName")->text(), QStringLiteral("bob"));

        // A record added during the search is found by its user name after the reload.
        Ui::type(form, "txtFind1", QStringLiteral("car"));
        // "car" is inside "Oscar" but not in "Third site", so this line can only appear if the new
        // record's user name was taken into the search.
        addPassword(form, QStringLiteral("Third site"), QStringLiteral("Oscar"));
        QCOMPARE(Ui::lines(form, "List1"), QStringList({"Bobcat fans", "Third site"}));
    }

    // A save of a record the search finds, and a reload, keep the search.
    void theSearchSurvivesASaveAndReload() {
        TestApp test;
        Form4& form = passwordsWith(test, {"Bank", "Mail"});
        Ui::type(form, "txtFind1", QStringLiteral("an"));
        addPassword(form, QStringLiteral("Banana"), QStringLiteral("u"));
        addPassword(form, QStringLiteral("Mango"), QStringLiteral("u"));
        QCOMPARE(findBox(form)->text(), QStringLiteral("an"));
        // All three shown titles hold "an" and Mail does not. The user name "u" cannot add a
        // match, so the result rests on the titles.
        QCOMPARE(Ui::lines(form, "List1"), QStringList({"Banana", "Bank", "Mango"}));
        QCOMPARE(Ui::lines(form, "List1support"),
                 QStringList({idOf(test, "Banana"), idOf(test, "Bank"), idOf(test, "Mango")}));
        // Calls the activation handler directly, which reads the lists again while the search is
        // still in the box.
        form.Form_Activate();
        QCOMPARE(Ui::lines(form, "List1"), QStringList({"Banana", "Bank", "Mango"}));
        QCOMPARE(storedTitles(test), QStringList({"Bank", "Mail", "Banana", "Mango"}));
    }

    // An edit saved during a search writes to the record viewed, wherever the lines moved.
    void anEditWritesTheViewedRecord() {
        TestApp test;
        Form4& form = passwordsWith(test, {"Alpha", "Beta", "Gamma"});
        Ui::type(form, "txtFind1", QStringLiteral("beta"));
        Ui::clickRow(form, "List1", 0);
        // All three titles hold an "a", so Beta moves from row 0 to row 1 while its record stays
        // in the editor. A save that went by the old row would overwrite Alpha.
        Ui::type(form, "txtFind1", QStringLiteral("a"));
        Ui::type(form, "txtUserName", QStringLiteral("u"));
        Ui::type(form, "txtPassword", QStringLiteral("p"));
        Ui::type(form, "txtURL", QStringLiteral("Beta two"));
        Ui::click(form, "cmdPasswordSave");
        QCOMPARE(storedTitles(test), QStringList({"Alpha", "Beta two", "Gamma"}));
    }

    // Leaving the section or the lock ends the search; the next visit shows every line.
    void leavingTheSectionEndsTheSearch_data() {
        QTest::addColumn<bool>("lock");
        QTest::newRow("another section") << false;
        QTest::newRow("lock") << true;
    }
    void leavingTheSectionEndsTheSearch() {
        QFETCH(bool, lock);
        TestApp test;
        Form4& form = passwordsWith(test, Titles);
        Ui::type(form, "txtFind1", QStringLiteral("ban"));
        // Taken before the section is left, so that the checks below ask the same model whether
        // the search has ended, not one looked up again after the return.
        auto* section = Ui::find<BookSection>(form, "framePasswordMain");
        QVERIFY(section->model().searching());
        if (lock) {
            // Runs the timer's handler at once, which locks the window without waiting for the
            // interval.
            form.Timer4_Timer();
            // Emptying the box changes its text just as typing does. If that counted as activity,
            // the timer would be running again behind the login.
            QVERIFY(!form.Timer4->isActive()); // ending the search is no activity
        } else {
            Ui::click(form, "Command2");
        }
        QVERIFY(!section->model().searching());
        QCOMPARE(findBox(form)->text(), QString());
        if (lock) {
            Ui::type(form.frameLogin->txtLoginName, QStringLiteral("alice"));
            Ui::type(form.frameLogin->txtLoginPass, QStringLiteral("Secret1"));
            Ui::click(form.frameLogin->cmdLogin);
        }
        Ui::click(form, "Command1");
        QCOMPARE(Ui::lines(form, "List1").size(), Titles.size());
    }

    // Each book has the box above its list, which keeps its bottom edge.
    void everyBookHasTheSearch_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("wanted");
        QTest::newRow("passwords") << "Command1"
                                   << "framePasswordMain"
                                   << "txtFind1"
                                   << "INSERT INTO tbl_A (z_c) VALUES (?)"
                                   << "Müller";
        QTest::newRow("phones") << "Command2"
                                << "framePhoneMain"
                                << "txtFind2"
                                << "INSERT INTO tbl_B (z_a) VALUES (?)"
                                << "Müller";
        QTest::newRow("e-mails") << "Command3"
                                 << "frameEmailMain"
                                 << "txtFind3"
                                 << "INSERT INTO tbl_C (z_a) VALUES (?)"
                                 << "Müller";
        // The capital A in the section name belongs to the name the widget is looked up by, so it
        // has to stay as written.
        QTest::newRow("addresses") << "Command4"
                                   << "frameAddressMAin"
                                   << "txtFind4"
                                   << "INSERT INTO tbl_D (z_a) VALUES (?)"
                                   << "Müller";
        // A card's line is made of two columns, last name first, with a space on both sides of the
        // comma. The statement fixes the first name, so the one placeholder is the last name as in
        // the other books.
        QTest::newRow("business cards")
            << "Command7"
            << "frameBusinessMain"
            << "txtFind5"
            << "INSERT INTO tblBusinessCards (z_LName, z_FName) VALUES (?, 'Jo')"
            << "Müller , Jo";
        QTest::newRow("notes") << "Command5"
                               << "frameNotesMain"
                               << "txtFind6"
                               << "INSERT INTO tblNotes (z_Title) VALUES (?)"
                               << "Müller";
    }
    void everyBookHasTheSearch() {
        QFETCH(QString, button);
        QFETCH(QString, section);
        QFETCH(QString, box);
        QFETCH(QString, insert);
        QFETCH(QString, wanted);
        TestApp test;
        // Müller is inserted second into an empty table and so gets id 2, the value expected from
        // the id list and from selectedId() below. Adding or moving a name before it changes that
        // number.
        for (const char* name : {"Zeta", "Müller", "Adams"})
            test.execute(insert, {QString::fromUtf8(name)});
        Form4& form = test.startLoggedIn();
        checkModel(form, qPrintable(section));
        Ui::click(form, qPrintable(button));
        auto* book = Ui::find<BookSection>(form, qPrintable(section));
        QLineEdit* find = findBox(form, qPrintable(box));
        QVERIFY(find->isVisibleTo(&form));
        QCOMPARE(find->placeholderText(), QStringLiteral("Search (Ctrl+F)"));
        QCOMPARE(find->accessibleName(), QStringLiteral("Find"));
        // The area the box and the list share: the box starts at its top edge and the list ends at
        // its bottom edge. The strict comparison between them lets the two touch but not overlap.
        const QRect place = Twips::rect(240, 360, 3255, 2985);
        QCOMPARE(find->geometry().top(), place.top());
        QVERIFY(find->geometry().bottom() < book->list->geometry().top());
        QCOMPARE(book->list->geometry().bottom(), place.bottom());

        // Finds "Müller" without its accent and in the other letter case, so each book is shown to
        // fold letters the same way. The row clicked next is 0 in the narrowed list, not the
        // record's place in the full one.
        Ui::type(find, QStringLiteral("MULL"));
        QCOMPARE(Ui::lines(book->list), QStringList{wanted});
        QCOMPARE(Ui::lines(book->idList), QStringList{"2"});
        Ui::clickRow(book->list, 0);
        QCOMPARE(book->selectedId(), std::optional<qint64>(2));
        QCOMPARE(book->selectedLine(), wanted);
    }

    // Ctrl+F puts the focus in the box of the book shown, also right after its section button
    // was pressed, and nowhere while the login or the first run covers the window.
    void ctrlFPutsTheFocusInTheBox() {
        TestApp test;
        Form4& form = passwordsWith(test, Titles);
        // Keyboard focus exists only in an active window; without this and the wait, focusWidget()
        // could be null and the key presses would have no target.
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        Ui::find(form, "Command1")->setFocus();
        // The key goes to whatever has the focus, here the section button and later the list or
        // the login field, so the shortcut has to work from outside the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(hasFocus(findBox(form)));
        Ui::clickRow(form, "List1", 0);
        QVERIFY(hasFocus(Ui::find(form, "List1")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(hasFocus(findBox(form)));
        QTest::keyClicks(findBox(form), QStringLiteral("ban"));
        QCOMPARE(Ui::lines(form, "List1").size(), 2);

        // After the lock the focus is in the login name. Ctrl+F has to leave it there, as the box
        // of the covered section would otherwise take what the user types next.
        form.Timer4_Timer();
        QVERIFY(hasFocus(form.frameLogin->txtLoginName));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(hasFocus(form.frameLogin->txtLoginName));
        QVERIFY(!findBox(form)->isVisible());
    }

    void ctrlFDoesNothingOnTheFirstRun() {
        TestApp test;
        Form4& form = test.start();
        QVERIFY(form.frameAgreement->isVisible());
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // There may be no focus widget at all here. The key is then sent to the form, and the
        // comparison after it still holds: null before has to be null afterwards.
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before ? before : &form, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), before);
        for (const char* name :
             {"txtFind1", "txtFind2", "txtFind3", "txtFind4", "txtFind5", "txtFind6"})
            QVERIFY(!hasFocus(findBox(form, name)));
    }

    // The business cards' editor takes the list's place, and the box goes with the list.
    void theBoxFollowsTheList() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        // Cancelling the editor without a save is enough to bring both the list and its box back.
        Ui::click(form, "Command7");
        QVERIFY(Ui::shown(form, "txtFind5"));
        Ui::click(form, "cmdAddBusiness");
        QVERIFY(!Ui::shown(form, "txtFind5"));
        Ui::click(form, "cmdBusinessCancelEdit");
        QVERIFY(Ui::shown(form, "txtFind5"));
    }

    // The store's user names for a search: row for row beside the lines, an empty row where
    // there is none or it cannot be read.
    void foldedUserNamesFollowTheLines() {
        TestApp test;
        Form4& form = passwordsWith(test, {});
        addPassword(form, QStringLiteral("b"), QString::fromUtf8("ÉVE"));
        addPassword(form, QStringLiteral("a"), QStringLiteral("Adam"));
        test.execute(QStringLiteral("INSERT INTO tbl_A (z_c) VALUES ('c')"));
        // A key the cipher refuses.
        test.execute(QStringLiteral("INSERT INTO tbl_A (z_c, z_a, z_f) VALUES ('d', 'zz', ?)"),
                     {QByteArray(1000, 'k')});
        // The last two rows went into the table behind the window's back, so the lines have to be
        // read again before they number four.
        form.Form_Activate();
        auto* section = Ui::find<BookSection>(form, "framePasswordMain");
        const BookLines& lines = section->model().lines();
        QCOMPARE(lines.size(), 4);
        // The rows are asked for by the lines given, so they follow the sorted order: "a" comes
        // first though it was added second. "ÉVE" comes back as "eve", in small letters and
        // without its accent, which is the form a search compares.
        const FoldedLines folded = section->store().foldedField(QStringLiteral("z_a"), lines);
        // A row that is missing or unreadable still has to take its place. If "c" were skipped,
        // every later user name would stand beside the wrong title.
        QCOMPARE(folded.size(), 4);
        QStringList rows;
        for (qsizetype row = 0; row < folded.size(); ++row)
            rows << lines.line(row) + u'=' + QString::fromUtf8(folded.row(row));
        QCOMPARE(rows, QStringList({"a=adam", "b=eve", "c=", "d="}));
    }

    // The credentials panel proposes a password into both boxes; nothing is stored until
    // "Save Changes".
    void theCredentialsPanelProposesAPassword() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        Ui::click(form, "Command6");
        Ui::click(form, "cmdProfile");
        auto* panel = form.findChild<CredentialsPanel*>();
        QVERIFY(!Ui::shown(form, "cmdGenerateNewPassword"));
        // Calls the handler although its button is hidden: it has to open no dialog as long as the
        // box for changing the password is not ticked.
        panel->cmdGenerateNewPassword_Click();
        QVERIFY(!form.findChild<PasswordGeneratorDialog*>());

        Ui::click(form, "chkChangeUserPass");
        QVERIFY(Ui::shown(form, "cmdGenerateNewPassword"));
        Ui::click(form, "cmdGenerateNewPassword");
        auto* dialog = form.findChild<PasswordGeneratorDialog*>();
        QVERIFY(dialog && dialog->isVisible());
        dialog->spnLength->setValue(24);
        // Read after the length is set, as the new length changes the proposal. The same text is
        // then expected in both boxes and, after Command12, in the data file.
        const QString proposal = dialog->proposal();
        QCOMPARE(proposal.size(), 24);
        Ui::click(dialog->cmdUse);
        QCOMPARE(panel->Text2->text(), proposal);
        QCOMPARE(panel->Text3->text(), proposal);
        // Using the proposal only fills the boxes; the account still opens with the old password
        // until the save.
        QCOMPARE(storedAccountPassword(test), QStringLiteral("Secret1"));

        Ui::click(form, "Command12");
        QVERIFY(test.messages.texts().isEmpty());
        QCOMPARE(storedAccountPassword(test), proposal);
    }

    void cancellingTheProposalChangesNothing() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        Ui::click(form, "Command6");
        Ui::click(form, "cmdProfile");
        Ui::click(form, "chkChangeUserPass");
        Ui::click(form, "cmdGenerateNewPassword");
        auto* dialog = form.findChild<PasswordGeneratorDialog*>();
        QVERIFY(dialog);
        // Closing the dialog without cmdUse leaves the boxes as the tick left them: the present
        // password in Text2 and nothing in Text3.
        dialog->reject();
        QCOMPARE(Ui::find<QLineEdit>(form, "Text2")->text(), QStringLiteral("Secret1"));
        QCOMPARE(Ui::find<QLineEdit>(form, "Text3")->text(), QString());
    }
};

// Supplies main() with the application object the widgets need. The class is declared in a source
// file, so its generated meta-object code has to be included after it, or the program does not
// link.
QTEST_MAIN(TestFind)
#include "tst_find.moc"
