/*
 * Drives the delete question from the main window to the data file and back. A test puts rows
 * straight into the tables, starts a logged-in window, opens the question with a book number, a
 * row id and a title, and answers it by button, close box or lock. It then checks the table
 * through a separate connection and the window through its lists and detail fields. The lists are
 * read again only after the answer, so checks on them poll, while row counts are compared at once.
 */
#include "support/TestApp.h"
#include "support/Ui.h"

#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"
#include "ui/books/BookListModel.h"
#include "ui/books/BookListView.h"
#include "ui/books/BookSection.h"
#include "ui/books/Form3.h"
#include "ui/start/LoginFrame.h"
#include "ui/window/Form4.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTimer>

namespace {

// Opens a connection of its own, so the count is what the data file holds and not what the
// window's connection believes. The table name is spliced in because SQL cannot bind an identifier
// as a parameter.
qsizetype rowCount(TestApp& test, const QString& table) {
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    return Recordset(db, QStringLiteral("SELECT * FROM %1").arg(table)).recordCount();
}

void select(Form4& form, const char* list, int row) {
    Ui::clickRow(form, list, row);
}

// Two password records, the passwords section open and "Bank" viewed.
Form4& twoPasswords(TestApp& test) {
    // The order matters: the table starts empty, so "Bank" gets id 1 and "Mail  " id 2. The two
    // trailing spaces are deliberate, as they show whether a title reaches the list and the
    // question untrimmed.
    for (const char* title : {"Bank", "Mail  "})
        test.execute(QStringLiteral("INSERT INTO tbl_A (z_c, z_d) VALUES (?, 'c')"),
                     {QString::fromLatin1(title)});
    Form4& form = test.startLoggedIn();
    Ui::click(form, "Command1");
    select(form, "List1", 0);
    return form;
}

} // namespace

class TestDelete : public QObject {
    Q_OBJECT

  private slots:
    void yesDeletesEmptiesTheFieldsAndReloads() {
        TestApp test;
        Form4& form = twoPasswords(test);
        select(form, "List1", 1);
        Ui::click(form, "cmdDeletePassword");

        Form3& dialog = *form.form3;
        QVERIFY(dialog.isVisible());
        // Three spaces before the question mark: two belong to the title "Mail  " and one to the
        // sentence.
        QCOMPARE(dialog.lblMessage->text(),
                 QStringLiteral("Are you sure you want to delete Mail   ?"));
        QCOMPARE(dialog.lblList_id->text(), QStringLiteral("1"));
        // The dialog carries the id of the row, not its place in the list: "Mail  " is at row 1
        // but has id 2.
        QCOMPARE(dialog.lblSupport_ID->text(), QStringLiteral("2"));
        // The main window is disabled while the question is open and has to be enabled again on
        // every way out, which the other tests check too.
        QVERIFY(!form.isEnabled());
        QCOMPARE(dialog.size(), QSize(507, 112));
        QCOMPARE(dialog.geometry().center().x(), form.geometry().center().x());

        Ui::click(dialog.cmdYES);
        QVERIFY(!dialog.isVisible());
        QVERIFY(form.isEnabled());
        // No waiting here: the row is gone by the time the click returns, and only the list below
        // catches up later.
        QCOMPARE(rowCount(test, QStringLiteral("tbl_A")), 1);
        QTRY_COMPARE(Ui::lines(form, "List1").size(), 1);
        QCOMPARE(Ui::lines(form, "List1").at(0), QStringLiteral("Bank"));
        // The detail frame stays open with its fields emptied; Save there then asks for input.
        QVERIFY(Ui::shown(form, "Frame2"));
        QCOMPARE(Ui::find<QLineEdit>(form, "txtURL")->text(), QString());
        QCOMPARE(Ui::find<QLineEdit>(form, "txtUserName")->text(), QString());
        Ui::click(form, "cmdPasswordSave");
        QCOMPARE(test.messages.texts(),
                 QStringList{"Please enter a Password, username, and title / URL."});
        // Save on the emptied fields must not bring the deleted record back as a new row.
        QCOMPARE(rowCount(test, QStringLiteral("tbl_A")), 1);
    }

    void noAndTheCloseBoxKeepTheRecordButReload_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("No") << false;
        QTest::newRow("close box") << true;
    }
    void noAndTheCloseBoxKeepTheRecordButReload() {
        QFETCH(bool, closeBox);
        TestApp test;
        Form4& form = twoPasswords(test);
        Ui::click(form, "cmdDeletePassword");
        if (closeBox)
            form.form3->close();
        else
            Ui::click(form.form3->cmdNO);
        QVERIFY(!form.form3->isVisible());
        QVERIFY(form.isEnabled());
        QCOMPARE(rowCount(test, QStringLiteral("tbl_A")), 2);
        QTRY_COMPARE(Ui::lines(form, "List1").size(), 2);
        // The lists are read again, and the entry asked about is selected again.
        QCOMPARE(Ui::selectedRow(form, "List1"), 0);
        QCOMPARE(Ui::find<QLineEdit>(form, "txtURL")->text(), QStringLiteral("Bank"));
    }

    // The main window activated while the question is open (a click on it, a window manager's
    // focus) does not use up the reload that follows the answer.
    void activationsWhileTheQuestionIsOpenKeepTheReload() {
        TestApp test;
        Form4& form = twoPasswords(test);
        Ui::click(form, "cmdDeletePassword");
        // sendEvent delivers at once, so the form has handled all three activations before the
        // answer is clicked.
        for (int i = 0; i < 3; ++i) {
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&form, &activate);
        }
        QVERIFY(form.form3->isVisible());
        Ui::click(form.form3->cmdNO);
        QTRY_COMPARE(Ui::lines(form, "List1").size(), 2);
    }

    void theQuestionCannotBeMoved() {
        TestApp test;
        Form4& form = twoPasswords(test);
        Ui::click(form, "cmdDeletePassword");
        Form3& dialog = *form.form3;
        const QPoint placed = dialog.pos();
        dialog.move(placed + QPoint(200, 150));
        // The move may take effect first and be undone afterwards, so the position is polled until
        // it is back where it was.
        QTRY_COMPARE(dialog.pos(), placed);
    }

    // The lock answers an open question No: nothing can be deleted from a locked window.
    void theLockAnswersNo() {
        TestApp test;
        Form4& form = twoPasswords(test);
        Ui::click(form, "cmdDeletePassword");
        // Calls the inactivity timer's handler directly, so the test need not wait for the time to
        // run out.
        form.Timer4_Timer();
        QVERIFY(!form.form3->isVisible());
        QVERIFY(form.isEnabled());
        // Called directly because the button is hidden by now: the handler must find no question
        // left to act on.
        form.form3->cmdYES_Click();
        QCOMPARE(rowCount(test, QStringLiteral("tbl_A")), 2);
        // isVisibleTo asks about the frame relative to the form, whether or not the form itself is
        // on screen.
        QVERIFY(form.frameLogin->isVisibleTo(&form));
    }

    void nothingSelected() {
        TestApp test;
        Form4& form = twoPasswords(test);
        // The helper left "Bank" selected; this reload clears the selection.
        form.Form_Activate();
        Ui::click(form, "cmdDeletePassword");
        QCOMPARE(test.messages.texts(), QStringList{"Please select an entry from the list."});
        QVERIFY(!form.form3->isVisible());
        QVERIFY(form.isEnabled());
    }

    void deletingTheOnlyRecordStartsTheBlink() {
        TestApp test;
        Form4& form = twoPasswords(test);
        Ui::click(form, "cmdDeletePassword");
        Ui::click(form.form3->cmdYES);
        select(form, "List1", 0);
        Ui::click(form, "cmdDeletePassword");
        Ui::click(form.form3->cmdYES);
        QTRY_COMPARE(Ui::lines(form, "List1").size(), 0);
        auto* blink = Ui::find<QTimer>(form, "Timer_Password");
        // Stopped first, so that an active timer below proves that opening the empty section
        // starts it.
        blink->stop();
        Ui::click(form, "Command1");
        QVERIFY(blink->isActive());
    }

    void refusedDeletionIsReportedAndChangesNothing() {
        TestApp test;
        Form4& form = twoPasswords(test);
        // SQLite now refuses writes on the window's connection only; rowCount reads through
        // another one.
        test.app.dbConnection.execute(QStringLiteral("PRAGMA query_only = 1"));
        Ui::click(form, "cmdDeletePassword");
        Ui::click(form.form3->cmdYES);
        QCOMPARE(test.messages.messages().size(), 1);
        QVERIFY(test.messages.texts().first().contains("readonly"));
        QCOMPARE(rowCount(test, QStringLiteral("tbl_A")), 2);
        QVERIFY(form.isEnabled());
        // A refused deletion leaves the fields filled, whereas a successful one empties them.
        QCOMPARE(Ui::find<QLineEdit>(form, "txtURL")->text(), QStringLiteral("Bank"));
        QTRY_COMPARE(Ui::lines(form, "List1").size(), 2);
    }

    // Every book number names its own table, whether or not the book's section is built.
    void everyBookNumber_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("insert");
        QTest::newRow("1") << 1 << "tbl_A"
                           << "framePasswordMain"
                           << "INSERT INTO tbl_A (z_c) VALUES ('x'),('y')";
        QTest::newRow("2") << 2 << "tbl_B"
                           << "framePhoneMain"
                           << "INSERT INTO tbl_B (z_a) VALUES ('x'),('y')";
        QTest::newRow("3") << 3 << "tbl_C"
                           << "frameEmailMain"
                           << "INSERT INTO tbl_C (z_a) VALUES ('x'),('y')";
        QTest::newRow("4") << 4 << "tbl_D"
                           << "frameAddressMAin"
                           << "INSERT INTO tbl_D (z_a) VALUES ('x'),('y')";
        QTest::newRow("5") << 5 << "tblBusinessCards"
                           << "frameBusinessMain"
                           << "INSERT INTO tblBusinessCards (z_LName) VALUES ('x'),('y')";
        QTest::newRow("6") << 6 << "tblNotes"
                           << "frameNotesMain"
                           << "INSERT INTO tblNotes (z_Title) VALUES ('x'),('y')";
    }
    void everyBookNumber() {
        QFETCH(int, number);
        QFETCH(QString, table);
        QFETCH(QString, section);
        QFETCH(QString, insert);
        TestApp test;
        // Every table gets a row with id 100, so the two rows added next become 101 (x) and 102
        // (y). Deleting y must leave 100 and 101, a count of 2, and the single row of each other
        // table.
        for (const char* t : {"tbl_A", "tbl_B", "tbl_C", "tbl_D", "tblBusinessCards"})
            test.execute(QStringLiteral("INSERT INTO %1 (z_id) VALUES (100)").arg(t));
        test.execute(QStringLiteral("INSERT INTO tblNotes (z_id) VALUES (100)"));
        test.execute(insert);
        Form4& form = test.startLoggedIn();
        auto* book = form.findChild<BookSection*>(section);
        book->show();
        // A business card's line has a second part after the comma, empty here because only
        // z_LName was filled.
        const QString line = number == 5 ? QStringLiteral("y , ") : QStringLiteral("y");
        // indexOf gives -1 for a missing line, so the row is checked before it is used to look up
        // an id.
        const int row = int(Ui::lines(book->list).indexOf(line));
        QVERIFY(row >= 0);

        // Asks the dialog directly, without the section's delete button, so the number alone
        // decides the table.
        form.form3->request(number, book->model().lines().id(row), line);
        Ui::click(form.form3->cmdYES);

        QCOMPARE(rowCount(test, table), 2);
        DbConnection db;
        db.open(test.dataFilePath(), test.app.settings.databasePassword);
        // The count alone would also fit the loss of a wrong row; this shows that it was y.
        QCOMPARE(Recordset(db, QStringLiteral("SELECT * FROM %1 WHERE z_id = 102").arg(table))
                     .recordCount(),
                 0);
        for (const char* other :
             {"tbl_A", "tbl_B", "tbl_C", "tbl_D", "tblBusinessCards", "tblNotes"}) {
            if (table != QLatin1String(other))
                QCOMPARE(rowCount(test, QString::fromLatin1(other)), 1);
        }
    }
};

QTEST_MAIN(TestDelete)
#include "tst_delete.moc"
