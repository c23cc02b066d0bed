/*
 * Drives the password health window through the real main form: entries are written to the data
 * file, the program is started and logged in, the window is opened by clicks, and its table,
 * counts, progress bar and messages are read back. HealthOpened carries that order in the order of
 * its members, and most tests wait for the check to end before they read rows. KnownEntries,
 * KnownRows and KnownCounts describe one book from both sides, so a change to one needs the others
 * changed too. Books of 5000 generated entries keep a check running long enough to be locked or
 * cancelled midway.
 */
#include "support/TestApp.h"
#include "support/Ui.h"

#include "cipher/basBlowfishFns.h"
#include "data/books/BookStore.h"
#include "data/db/DbConnection.h"
#include "ui/books/PasswordsBook.h"
#include "ui/manage/PasswordHealthDialog.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

namespace {

// The order of the fields matters, because the lists below fill them by position.
struct Entry {
    QString title, userName, password;
};

// Weak, reused, empty and unsecured entries, and two without a problem.
const QList<Entry> KnownEntries = {
    {"https://bank.example", "anna", "correct horse battery staple"},
    {"Mail", "anna@mail.example", "password"},
    {"Old mail", "anna@old.example", "password"},
    {"http://weak.example", "anna.w", "jennifer"},
    {"Shop A", "anna.a", "rWibMFACxAUGZmxhVncy"},
    {"Shop B", "anna.b", "rWibMFACxAUGZmxhVncy"},
    {"http://forum.example", "anna.f", "Kx7#pQ2!vN9@mL4$wR8&"},
    {"Router", "admin", ""},
    {"https://shop.example", "anna.s", "Ba9ZyWABu99[BK#6MBgbH88Tofv)vs$w"},
};

// The rows as the table shows them: title, user name, problems, strength.
const QList<QStringList> KnownRows = {
    {"Router", "admin", "Empty", "Very weak"},
    {"Mail", "anna@mail.example", "Weak, reused in 2 entries", "Very weak"},
    {"Old mail", "anna@old.example", "Weak, reused in 2 entries", "Very weak"},
    {"http://weak.example", "anna.w", "Weak, not secured", "Very weak"},
    {"Shop A", "anna.a", "Reused in 2 entries", "Strong"},
    {"Shop B", "anna.b", "Reused in 2 entries", "Strong"},
    {"http://forum.example", "anna.f", "Not secured", "Strong"},
};

// Weak are both entries with "password" and the one with "jennifer". Two passwords are shared by
// two entries each, which gives 2 reused in 4 entries. The empty password is counted apart and not
// among the weak, though its strength reads "Very weak". The total of 9 includes the two entries
// that get no row.
const QString KnownCounts =
    QStringLiteral("3 weak, 2 reused in 4 entries, 1 empty, 2 not secured, of 9 entries");

// Written through the real store before the program starts, each field under its own key.
void addEntries(TestApp& test, const QList<Entry>& entries) {
    // A connection apart from the program's own, since the form has not been started yet.
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    BookStore store(db, Books::passwords(), test.app.codePage, randomKeyString);
    // One transaction for the whole list. Without it every insert would be committed by itself,
    // which is slow with 5000 entries.
    db.execute(QStringLiteral("BEGIN"));
    for (const Entry& entry : entries) {
        BookRecord record;
        // z_c is the title column, z_a the user name and z_b the password. The deletion test below
        // finds its row by z_c.
        record.set(QStringLiteral("z_c"), entry.title);
        record.set(QStringLiteral("z_a"), entry.userName);
        record.set(QStringLiteral("z_b"), entry.password);
        store.insert(record);
    }
    db.execute(QStringLiteral("COMMIT"));
}

// Titles and user names are distinct, but the passwords repeat after 50: entries 0, 50, 100 and so
// on all end in "&0". With a count of 5000 this makes 50 passwords used 100 times each, so every
// entry counts as reused.
QList<Entry> manyEntries(int count) {
    QList<Entry> entries;
    for (int i = 0; i < count; ++i)
        entries << Entry{QStringLiteral("Site %1").arg(i), QStringLiteral("user%1").arg(i),
                         QStringLiteral("Kx7#pQ2!vN9@mL4$wR8&%1").arg(i % 50)};
    return entries;
}

// Manage opened after the login and "Password Health..." pressed.
PasswordHealthDialog* openHealth(Form4& form) {
    // Opens the Manage section first, because the health button is shown there.
    Ui::click(form, "Command6");
    Ui::click(form, "cmdPasswordHealth");
    // Searched among the form's children, so this works only while the form is the dialog's
    // ancestor. Gives null if no dialog was opened.
    return form.findChild<PasswordHealthDialog*>();
}

// Keeps the event loop running while it waits, so that the check's result can be delivered. Gives
// false after 20 seconds, and true at once if no check is running, also after a cancelled one.
bool waitForReport(PasswordHealthDialog* dialog) {
    return QTest::qWaitFor([dialog] { return !dialog->isChecking(); }, 20000);
}

// Rows come in the model's own order, so comparing them with a fixed list checks the sorting as
// well as the texts.
QList<QStringList> tableRows(const QTableView* table) {
    QList<QStringList> rows;
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells;
    }
    return rows;
}

// Compares the whole title in column 0 and takes the first match. Gives -1 if there is none, so a
// caller that needs the row has to test for it.
int rowTitled(const QTableView* table, const QString& title) {
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == title)
            return row;
    }
    return -1;
}

// The entries must be in the file before the program starts and reads its lists. Returning the
// form lets HealthOpened do both steps while it initialises a reference member.
Form4& startWith(TestApp& test, const QList<Entry>& entries) {
    addEntries(test, entries);
    return test.startLoggedIn();
}

// The window after the login over a book, Manage opened and "Password Health..." pressed.
struct HealthOpened {
    // Members are initialised in the order they are declared, and each one needs those before it:
    // the form needs the test, the dialog the form, the table the dialog. Keep this order.
    TestApp test;
    Form4& form;
    // Turns null by itself when the dialog is deleted, which is how the lock tests see that it is
    // gone.
    QPointer<PasswordHealthDialog> dialog;
    // A plain pointer to a child of the dialog, so it must not be used once the dialog has been
    // deleted.
    QTableView* table;

    explicit HealthOpened(const QList<Entry>& entries = KnownEntries)
        : form(startWith(test, entries)), dialog(openHealth(form)),
          table(Ui::find<QTableView>(*dialog, "tblHealth")) {}

    bool reported() const { return waitForReport(dialog); }
    QString counts() const { return Ui::find<QLabel>(*dialog, "lblHealthCounts")->text(); }
    void openRow(const QString& title) const {
        // Return acts on the current cell, so the row is made current before the key is sent.
        table->setCurrentIndex(table->model()->index(rowTitled(table, title), 0));
        QTest::keyClick(table, Qt::Key_Return);
    }
};

} // namespace

class TestHealthWindow : public QObject {
    Q_OBJECT

  private slots:
    void knownBookGivesExactlyThoseRowsAndCounts() {
        HealthOpened health;
        QVERIFY(health.dialog->isVisible());
        QVERIFY(health.reported());
        // The bank and shop entries have no problem: they count in the total but must not turn up
        // among the rows.
        QCOMPARE(health.counts(), KnownCounts);
        QCOMPARE(tableRows(health.table), KnownRows);
        QVERIFY(!Ui::shown(*health.dialog, "prgHealth"));
        QVERIFY(!Ui::shown(*health.dialog, "cmdHealthCancel"));
        QVERIFY(health.test.messages.texts().isEmpty());
    }

    // Not in a cell, not in a tip: the window shows no password, of those with a problem or not.
    void passwordsAreNeverShown() {
        HealthOpened health;
        QVERIFY(health.reported());
        const QAbstractItemModel* model = health.table->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                // An empty password is skipped below, because every text contains the empty
                // string. One of the known passwords is the word "password" itself, so a cell or
                // tip with that word in lower case fails here too.
                for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
                    const QString cell = model->index(row, column).data(role).toString();
                    for (const Entry& entry : KnownEntries)
                        QVERIFY2(entry.password.isEmpty() || !cell.contains(entry.password),
                                 qPrintable(cell));
                }
            }
        }
    }

    void enterAndDoubleClickOpenTheEntry_data() {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Enter") << false;
        QTest::newRow("double-click") << true;
    }
    void enterAndDoubleClickOpenTheEntry() {
        QFETCH(bool, doubleClick);
        HealthOpened health;
        QVERIFY(health.reported());
        if (doubleClick) {
            // "Old mail" shares its password with "Mail", so the title and user name compared
            // below prove that the right one of the two was opened.
            const int row = rowTitled(health.table, QStringLiteral("Old mail"));
            QVERIFY(row >= 0);
            // visualRect() is in the coordinates of the viewport, so the mouse events go to the
            // viewport and not to the table.
            const QPoint at =
                health.table->visualRect(health.table->model()->index(row, 0)).center();
            // A plain click comes first, as it does when a user double-clicks.
            QTest::mouseClick(health.table->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(health.table->viewport(), Qt::LeftButton, {}, at);
        } else {
            health.openRow(QStringLiteral("Old mail"));
        }
        Form4& form = health.form;
        auto* book = qobject_cast<PasswordsBook*>(form.framePasswordMain);
        QVERIFY(book->isVisible());
        QVERIFY(book->detail->isVisible());
        QCOMPARE(book->txtURL->text(), QStringLiteral("Old mail"));
        QCOMPARE(book->txtUserName->text(), QStringLiteral("anna@old.example"));
        QCOMPARE(book->txtPassword->text(), QStringLiteral("password"));
        // The book's list has to select the entry too, not just show its details.
        QCOMPARE(Ui::lines(form, "List1").at(Ui::selectedRow(form, "List1")),
                 QStringLiteral("Old mail"));
        // The window stays open for the next entry.
        QVERIFY(health.dialog->isVisible());
        QVERIFY(health.test.messages.texts().isEmpty());
    }

    // A search that hides the entry's line ends, so that the line can be chosen.
    void anEntryHiddenByASearchIsOpened() {
        HealthOpened health;
        QVERIFY(health.reported());
        Ui::click(health.form, "Command1");
        // "bank" occurs in one title of the known book, so the line for "Router" is hidden when
        // its row is opened.
        Ui::type(health.form, "txtFind1", QStringLiteral("bank"));
        QCOMPARE(Ui::lines(health.form, "List1"), QStringList{"https://bank.example"});
        health.openRow(QStringLiteral("Router"));
        // The search box must have been emptied, since the list could not show the line otherwise.
        QCOMPARE(Ui::find<QLineEdit>(health.form, "txtFind1")->text(), QString());
        QCOMPARE(Ui::find<QLineEdit>(health.form, "txtURL")->text(), QStringLiteral("Router"));
    }

    void anEntryDeletedSinceTheCheckIsSaidToBeGone() {
        HealthOpened health;
        QVERIFY(health.reported());
        // Deletes the row behind the program's back. The lists are then reloaded, while the health
        // table keeps the row from its finished check.
        health.test.execute(QStringLiteral("DELETE FROM tbl_A WHERE z_c = 'Mail'"));
        health.form.context().reloadLists();
        health.openRow(QStringLiteral("Mail"));
        QCOMPARE(health.test.messages.texts(),
                 QStringList{"That entry is no longer in the passwords book."});
    }

    void theLockClosesTheWindow() {
        HealthOpened health;
        QVERIFY(health.reported());
        // Calls the lock's timer slot directly instead of waiting for the timer.
        health.form.Timer4_Timer();
        // At this point the dialog may be deleted already or just hidden with its deletion
        // pending. Either way it must not be visible, and the next line waits for the deletion.
        QVERIFY(health.dialog.isNull() || !health.dialog->isVisible());
        QTRY_VERIFY(health.dialog.isNull());
    }

    // Locked while the check runs: the worker stops with the window and reports nothing.
    void theLockStopsACheckUnderWay() {
        HealthOpened health(manyEntries(5000));
        QVERIFY(health.dialog->isChecking());
        health.form.Timer4_Timer();
        QTRY_VERIFY(health.dialog.isNull());
        QVERIFY(health.form.findChildren<PasswordHealthDialog*>().isEmpty());
    }

    void cancelStopsTheCheckAndKeepsTheWindow() {
        HealthOpened health(manyEntries(5000));
        PasswordHealthDialog* dialog = health.dialog;
        auto* progress = Ui::find<QProgressBar>(*dialog, "prgHealth");
        QVERIFY(dialog->isChecking());
        QVERIFY(progress->isVisible());
        // The bar counts entries, so its maximum is the size of the book.
        QCOMPARE(progress->maximum(), 5000);
        // Waits for the first progress, so that the cancel meets a check that has begun its work.
        QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, 20000);
        Ui::click(*dialog, "cmdHealthCancel");
        QVERIFY(!dialog->isChecking());
        QVERIFY(!progress->isVisible());
        // Leaves time for results that were already on their way when the check was cancelled.
        // They must neither replace the text nor fill the table.
        QTest::qWait(200);
        QCOMPARE(health.counts(), QStringLiteral("The check was cancelled."));
        QCOMPARE(health.table->model()->rowCount(), 0);
        QVERIFY(dialog->isVisible());

        // A cancelled check must not spoil the next one: the same window has to give the full
        // report.
        Ui::click(*dialog, "cmdHealthCheckAgain");
        QVERIFY(dialog->isChecking());
        QVERIFY(health.reported());
        QCOMPARE(health.counts(),
                 QStringLiteral("0 weak, 50 reused in 5000 entries, 0 empty, 0 not secured, of "
                                "5000 entries"));
    }

    // A second press brings the open window forward instead of opening another.
    void oneWindowAtATime() {
        HealthOpened health;
        QVERIFY(health.reported());
        // Presses both buttons again. The same pointer must come back, and the count below shows
        // that no second dialog exists.
        QCOMPARE(openHealth(health.form), health.dialog.data());
        QCOMPARE(health.form.findChildren<PasswordHealthDialog*>().size(), 1);
        Ui::click(*health.dialog, "cmdHealthClose");
        QTRY_VERIFY(health.form.findChildren<PasswordHealthDialog*>().isEmpty());
    }

    // The button sits with the section's own buttons and goes with them under a panel.
    void theButtonGoesWithTheSectionsButtons() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        Ui::click(form, "Command6");
        QVERIFY(Ui::shown(form, "cmdPasswordHealth"));
        Ui::click(form, "cmdProfile");
        QVERIFY(!Ui::shown(form, "cmdPasswordHealth"));
        // Pressing Command6 again leaves the open panel and brings the section's buttons back,
        // which the next panel needs in order to be opened.
        Ui::click(form, "Command6");
        QVERIFY(Ui::shown(form, "cmdPasswordHealth"));
        Ui::click(form, "cmdPrintControl");
        QVERIFY(!Ui::shown(form, "cmdPasswordHealth"));
    }
};

QTEST_MAIN(TestHealthWindow)
#include "tst_health.moc"
