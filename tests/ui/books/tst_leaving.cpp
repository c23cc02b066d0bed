/*
 * Drives the main window with a new entry typed into a book's editor, then goes elsewhere and
 * compares the message texts, the rows in the data file and the widgets shown. Books6 describes
 * the six editors by widget name and table, so the same steps run over each, and a test that needs
 * one particular book picks it by index. typeNewEntry brings a fresh window to the typed state,
 * and storedRows reads the outcome from the file. An answer other than the recorder's own has to
 * be set before the click that raises the question.
 */
#include "support/TestApp.h"
#include "support/Ui.h"

#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"
#include "ui/start/LoginFrame.h"
#include "ui/widgets/MessageBox.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Compared as a whole with the recorded message, so a change of wording in the window has to be
// made here too.
const QString Question = QStringLiteral("The entry you are editing has changes that are not "
                                        "saved.\n\nSave them, discard them, or stay in the "
                                        "entry?");

// A book as the user reaches its editor, and what a save needs typed there.
struct Book {
    const char* button;
    const char* section;
    const char* list;
    const char* add;
    // The frame around the editor; its visibility tells an open editor from the list.
    const char* detail;
    // Goes into the SQL text as it stands, so it has to be a plain table name.
    QString table;
    // Box name and text, in typing order. The order matters: the first box is the one emptied
    // again, and the first two addresses boxes are typed alone so that the street is the first one
    // missing.
    QList<QPair<const char*, QString>> typed;
};

// clang-format off
const QList<QPair<QString, Book>> Books6 = {
    {"passwords", {"Command1", "framePasswordMain", "List1", "cmdAddPassword", "Frame2", "tbl_A",
                   {{"txtURL", "Bank"}, {"txtUserName", "bob"}, {"txtPassword", "pw"}}}},
    {"phones", {"Command2", "framePhoneMain", "List2", "cmdAddPhone", "framePhoneSub", "tbl_B",
                {{"txtPhoneDescription", "Ann"}, {"txtPhone", "555-0100"}}}},
    {"e-mails", {"Command3", "frameEmailMain", "List3", "cmdEmailAdd", "frameEmailSub", "tbl_C",
                 {{"txtEmailTitle", "Ann"}, {"txtEmailAddress", "ann@example.org"}}}},
    {"addresses", {"Command4", "frameAddressMAin", "List4", "cmdAddressesAdd", "frameAddressSub", "tbl_D",
                   {{"txtAddressTitle", "Home"}, {"txtAddressFName", "Ann"},
                    {"txtAddressStreet", "1 Main St"}, {"txtAddressCity", "Springfield"},
                    {"txtAddressState", "IL"}, {"txtAddressZIP", "62701"}}}},
    {"business cards", {"Command7", "frameBusinessMain", "List5", "cmdAddBusiness", "frameBusinessSub",
                        "tblBusinessCards",
                        {{"txtBusinessFName", "John"}, {"txtBusinessLName", "Smith"}}}},
    {"notes", {"Command5", "frameNotesMain", "List6", "cmdAddNote", "frameNotesSub", "tblNotes",
               {{"txtNoteTitle", "Shopping"}, {"txtNotesNote", "milk"}}}},
};
// clang-format on

int storedRows(TestApp& test, const QString& table) {
    // A connection of its own counts what has reached the file, not what the window holds.
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    return int(Recordset(db, QStringLiteral("SELECT * FROM %1").arg(table)).recordCount());
}

// The book's section open on a new entry, the typing as given.
Form4& typeNewEntry(TestApp& test, const Book& book, int boxes = -1) {
    Form4& form = test.startLoggedIn();
    Ui::click(form, book.button);
    Ui::click(form, book.add);
    // The loop ends when i equals boxes: 2 types boxes 0 and 1, 0 types nothing, and -1 is a value
    // i never takes, so the default fills every box.
    for (int i = 0; i < book.typed.size() && i != boxes; ++i)
        Ui::type(form, book.typed[i].first, book.typed[i].second);
    return form;
}

} // namespace

// Leaving a book's section with typing that no save has written asks whether to save it,
// discard it or stay; without typing, or at the lock, nothing is asked.
class TestLeaving : public QObject {
    Q_OBJECT

    static QString boxText(Form4& form, const char* name) {
        QWidget* box = Ui::find(form, name);
        if (auto* line = qobject_cast<QLineEdit*>(box))
            return line->text();
        // The note's body is no QLineEdit; its text is read through the Qt property plainText. A
        // widget without that property would give an empty string.
        return box->property("plainText").toString();
    }

  private slots:
    // Six books, two destinations and three answers make 36 rows, named like "phones to Manage,
    // Stay".
    void leavingWithTypingAsks_data() {
        QTest::addColumn<int>("bookIndex");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("toManage");
        for (int book = 0; book < Books6.size(); ++book) {
            for (const bool toManage : {false, true}) {
                const QString to = toManage ? QStringLiteral("Manage") : QStringLiteral("a book");
                const auto row = [&](const char* what, QMessageBox::StandardButton answer) {
                    QTest::addRow("%s to %s, %s", qPrintable(Books6[book].first), qPrintable(to),
                                  what)
                        << book << int(answer) << toManage;
                };
                row("Save", QMessageBox::Save);
                row("Discard", QMessageBox::Discard);
                // Stay is the box's Cancel button under another caption.
                row("Stay", QMessageBox::Cancel);
            }
        }
    }
    void leavingWithTypingAsks() {
        QFETCH(int, bookIndex);
        QFETCH(int, answer);
        QFETCH(bool, toManage);
        const Book& book = Books6[bookIndex].second;
        TestApp test;
        Form4& form = typeNewEntry(test, book);
        // The destination has to differ from the book under test: passwords leave for phones,
        // every other book leaves for passwords.
        const char* other = bookIndex == 0 ? "Command2" : "Command1";
        const char* target =
            toManage ? "frameManage" : (bookIndex == 0 ? "framePhoneMain" : "framePasswordMain");

        MessageBox::setNextButton(QMessageBox::StandardButton(answer));
        Ui::click(form, toManage ? "Command6" : other);

        QCOMPARE(test.messages.texts(), QStringList{Question});
        // The table starts out empty, so one row is the entry just saved; Discard and Stay must
        // both leave it at none.
        QCOMPARE(storedRows(test, book.table), answer == QMessageBox::Save ? 1 : 0);
        const bool stayed = answer == QMessageBox::Cancel;
        QCOMPARE(Ui::shown(form, target), !stayed);
        if (stayed) {
            QVERIFY(Ui::shown(form, book.section));
            QVERIFY(Ui::shown(form, book.detail));
            QVERIFY(Ui::find(form, book.section)->isEnabled());
            for (const auto& [box, text] : book.typed)
                QCOMPARE(boxText(form, box), text);
            // Going on would leave the section with the typing still there and raise the question
            // a second time.
            return;
        }
        // Gone from the section, nothing is asked again, and the book opens on its list.
        Ui::click(form, book.button);
        QVERIFY(!Ui::shown(form, book.detail));
        Ui::click(form, other);
        // The count covers the whole test: the one message is the question answered above.
        QCOMPARE(test.messages.texts().size(), 1);
    }

    // Password Health opens an entry in the passwords book, which leaves the editor: it asks
    // first, and Stay keeps the typing and opens nothing.
    void anEntryOpenedFromPasswordHealthAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Stay") << int(QMessageBox::Cancel);
        QTest::newRow("Discard") << int(QMessageBox::Discard);
    }
    void anEntryOpenedFromPasswordHealthAsksFirst() {
        QFETCH(int, answer);
        const Book& book = Books6[0].second;
        TestApp test;
        // Inserted before the window starts; z_c is the column shown in txtURL, and 7 is the id
        // passed to openPasswordEntry below.
        test.execute(QStringLiteral("INSERT INTO tbl_A (z_id, z_c) VALUES (7, 'Stored')"));
        Form4& form = typeNewEntry(test, book);
        MessageBox::setNextButton(QMessageBox::StandardButton(answer));
        form.context().openPasswordEntry(7);
        QCOMPARE(test.messages.texts(), QStringList{Question});
        const bool stayed = answer == QMessageBox::Cancel;
        // txtURL tells whose entry the editor holds: "Bank" is the typing, "Stored" the row with
        // id 7.
        QCOMPARE(boxText(form, "txtURL"),
                 stayed ? QStringLiteral("Bank") : QStringLiteral("Stored"));
        QCOMPARE(form.lblCommand->text(), stayed ? QStringLiteral("ADD") : QStringLiteral("EDIT"));
    }

    // A save refused for a missing field says so, and the user stays with what was typed.
    void aRefusedSaveStays() {
        const Book& book = Books6[3].second; // addresses: six fields required
        TestApp test;
        // Two boxes fill the title and the first name, which leaves the street as the first
        // missing field.
        Form4& form = typeNewEntry(test, book, 2);
        // No answer is set here, so the recorder's own has to amount to Save for the refusal to
        // follow the question.
        Ui::click(form, "Command1");
        QCOMPARE(test.messages.texts(), QStringList({Question, "Please enter a street address."}));
        QVERIFY(Ui::shown(form, book.detail));
        QVERIFY(!Ui::shown(form, "framePasswordMain"));
        QCOMPARE(storedRows(test, book.table), 0);
    }

    // An editor as it was shown, or emptied by the user, holds nothing that leaving loses.
    void withoutTypingNothingIsAsked_data() {
        QTest::addColumn<int>("bookIndex");
        QTest::addColumn<bool>("emptied");
        for (int book = 0; book < Books6.size(); ++book) {
            QTest::addRow("%s, as shown", qPrintable(Books6[book].first)) << book << false;
            QTest::addRow("%s, typed and emptied", qPrintable(Books6[book].first)) << book << true;
        }
    }
    void withoutTypingNothingIsAsked() {
        QFETCH(int, bookIndex);
        QFETCH(bool, emptied);
        const Book& book = Books6[bookIndex].second;
        TestApp test;
        // Either one box is typed, to be emptied below, or the editor stays as it opened.
        Form4& form = typeNewEntry(test, book, emptied ? 1 : 0);
        if (emptied)
            Ui::type(form, book.typed.first().first, QString());
        Ui::click(form, "Command6");
        QVERIFY(test.messages.texts().isEmpty());
        QVERIFY(Ui::shown(form, "frameManage"));
    }

    // The lock is no leaving: it asks nothing and keeps what it always did.
    void theLockAsksNothing() {
        const Book& book = Books6[0].second;
        TestApp test;
        Form4& form = typeNewEntry(test, book);
        // Calling the timer's handler directly locks the window without waiting for the inactivity
        // time to run out.
        form.Timer4_Timer();
        QVERIFY(test.messages.texts().isEmpty());
        QVERIFY(form.frameLogin->isVisible());
        QCOMPARE(storedRows(test, book.table), 0);
    }

    // The question as the user meets it: Save, Discard and Stay; Enter saves, Escape stays.
    void theQuestionsEscapeStays() {
        const Book& book = Books6[1].second;
        TestApp test;
        Form4& form = typeNewEntry(test, book);
        // Without the recorder a real QMessageBox comes up, which the callback below can inspect
        // and press keys in.
        MessageBox::setRecorder({});
        QStringList captions;
        QString defaultCaption;
        // Has to be registered before the click, which does not return until the box is closed.
        Ui::onNextMessageBox([&](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons())
                captions << button->text();
            // The default button is the one Enter presses.
            defaultCaption = box.defaultButton()->text();
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        Ui::click(form, "Command1");
        // Sorted because the order of the buttons is not what is tested.
        captions.sort();
        QCOMPARE(captions, QStringList({"Discard", "Save", "Stay"}));
        QCOMPARE(defaultCaption, QStringLiteral("Save"));
        QVERIFY(Ui::shown(form, book.detail));
        QVERIFY(!Ui::shown(form, "framePasswordMain"));
        QCOMPARE(storedRows(test, book.table), 0);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestLeaving)
#include "tst_leaving.moc"
