/*
 * Checks that the window explains itself: tips name the shortcut keys, the clipboard note counts
 * down, and an unsuccessful search says so. Each test logs in on a fresh TestApp and works on the
 * main window by object names, through the Ui helpers. Where a test needs an entry, it is put into
 * the passwords store directly and the lists are reloaded, so the editor plays no part in these
 * tests.
 */
#include "support/TestApp.h"
#include "support/Ui.h"

#include "data/books/BookDescriptor.h"
#include "ui/books/BookListView.h"
#include "ui/widgets/SecretClipboard.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The record bypasses the editor and its checks. reloadLists() has to follow the insert, so that
// the lists are filled again from the store before a test clicks or searches in them.
void addPassword(Form4& form, const QString& title) {
    BookRecord record;
    record.set(QStringLiteral("z_c"), title);
    record.set(QStringLiteral("z_a"), QStringLiteral("bob"));
    record.set(QStringLiteral("z_b"), QStringLiteral("hunter2"));
    record.set(QStringLiteral("z_d"), QString());
    form.context().store(Books::passwords()).insert(record);
    form.context().reloadLists();
}

// The buttons whose one-word caption says all there is to say.
const QStringList SaysItAll = {"Command8", "cmdLogin"};

} // namespace

// The tips are compared word for word, so changing a shortcut or its wording in the window means
// changing the matching row here.
class TestDiscoverable : public QObject {
    Q_OBJECT

  private slots:
    // Each control that a key also works names the key in its tip.
    void tipsNameTheKeys_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("tip");
        for (const char* add : {"cmdAddPassword", "cmdAddPhone", "cmdEmailAdd", "cmdAddressesAdd",
                                "cmdAddBusiness", "cmdAddNote"})
            QTest::newRow(add) << add << "Add an entry (Ctrl+N)";
        for (const char* remove : {"cmdDeletePassword", "cmdDeletePhone", "cmdEmailDelete",
                                   "cmdAddressDelete", "cmdDeleteBusiness", "cmdDeleteNote"})
            QTest::newRow(remove) << remove << "Delete the selected entry (Del)";
        // Gives txtFind1 to txtFind6, the search box of each of the six books.
        for (int book = 1; book <= 6; ++book) {
            const QString find = QStringLiteral("txtFind%1").arg(book);
            QTest::newRow(qPrintable(find)) << find << "Search (Ctrl+F)";
        }
        QTest::newRow("copy user name") << "cmdCopyUserName"
                                        << "Copy User Name to clip board. (Ctrl+B in the list)";
        QTest::newRow("copy password") << "cmdPassCopy"
                                       << "Copy Password to clip board (Ctrl+C in the list)";
        for (const char* save :
             {"cmdPasswordSave", "cmdPhoneSave", "cmdEmailSave", "cmdAddress_Save", "cmdNotesSave"})
            QTest::newRow(save) << save << "Save (Enter; Ctrl+Enter in a box of several lines)";
        QTest::newRow("card save") << "cmdBusinessSaveEdit"
                                   << "Save (Enter)";
        for (const char* cancel : {"cmdAddress_Cancel", "cmdBusinessCancelEdit", "cmdNotesCancel",
                                   "Command11", "cmdPrintSettingCancel"})
            QTest::newRow(cancel) << cancel << "Cancel (Esc)";
        QTest::newRow("save changes") << "Command12"
                                      << "Save Changes (Enter)";
        QTest::newRow("print settings") << "cmdPrintSettingSave"
                                        << "Save (Enter)";
        QTest::newRow("reveal") << "cmdRevealPassword"
                                << "Show the password (Ctrl+H)";
        QTest::newRow("reveal profile") << "cmdRevealProfilePassword"
                                        << "Show the password (Ctrl+H)";
        QTest::newRow("view note") << "cmdViewNote"
                                   << "Open the selected note (Enter in the list)";
        QTest::newRow("profile next") << "cmdSetUserSave"
                                      << "Next (Enter)";
        QTest::newRow("profile cancel") << "cmdSetUserCancel"
                                        << "Cancel (Esc)";
        QTest::newRow("agreement next") << "cmdAgreementNext"
                                        << "Next (Enter)";
    }
    void tipsNameTheKeys() {
        QFETCH(QString, control);
        QFETCH(QString, tip);
        TestApp test;
        Form4& form = test.startLoggedIn();
        QWidget* widget = Ui::find(form, qPrintable(control));
        QCOMPARE(widget->toolTip(), tip);
        // The search boxes show the same text as their placeholder, so txtFind3 must have "Search
        // (Ctrl+F)" in both places. For a button the cast gives null and only the tip is checked.
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            QCOMPARE(box->placeholderText(), tip);
    }

    // Every button of the window tells what it does beyond a word or two, but those whose
    // caption says it all.
    void everyButtonHasATip() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        // findChildren() goes through the whole tree whether or not a button is visible, so the
        // sections that are not open are covered as well. A new button needs either a tip or an
        // entry in SaysItAll.
        for (QPushButton* button : form.findChildren<QPushButton*>()) {
            if (!SaysItAll.contains(button->objectName()))
                QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
        }
    }

    // The note beside the copy buttons counts down the seconds until the clipboard is cleared.
    void theClipboardNoteCountsDown() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        addPassword(form, QStringLiteral("Bank"));
        // The order matters: the section is opened, then the row is selected, and only then is
        // there a password for the copy button to take.
        Ui::click(form, "Command1");
        Ui::clickRow(form, "List1", 0);
        Ui::click(form, "cmdPassCopy");
        auto* note = Ui::find<QLabel>(form, "lblCopied");
        QCOMPARE(note->text(), QStringLiteral("Copied \u2014 cleared in 15\u00a0s"));
        // Restarting the clipboard's own timer with 1500 ms saves waiting the full 15 seconds. The
        // note is expected to pass through 2 s and 1 s and then go. QTRY_COMPARE keeps the event
        // loop running while it waits, which the timers need.
        form.context().clipboard().timer()->start(1500); // the delay, shortened
        QTRY_COMPARE(note->text(), QStringLiteral("Copied \u2014 cleared in 2\u00a0s"));
        QTRY_COMPARE(note->text(), QStringLiteral("Copied \u2014 cleared in 1\u00a0s"));
        // isVisibleTo() tells whether the note would show if the form were shown, so the answer
        // does not depend on the state of the window itself.
        QTRY_VERIFY(!note->isVisibleTo(&form));
    }

    // A search that finds nothing says so in the list's place; the message goes with the search.
    void aSearchThatFindsNothingSaysSo_data() {
        QTest::addColumn<bool>("entries");
        QTest::newRow("a book with entries") << true;
        QTest::newRow("an empty book") << false;
    }
    void aSearchThatFindsNothingSaysSo() {
        QFETCH(bool, entries);
        TestApp test;
        Form4& form = test.startLoggedIn();
        if (entries)
            addPassword(form, QStringLiteral("Bank"));
        Ui::click(form, "Command1");
        auto* list = Ui::find<BookListView>(form, "List1");
        // Without a search there is no message, not even in an empty book.
        QCOMPARE(list->placeholder(), QString());
        Ui::type(form, "txtFind1", QStringLiteral("zq"));
        QVERIFY(Ui::lines(list).isEmpty());
        QCOMPARE(list->placeholder(), QStringLiteral("No entry holds \"zq\"."));
        // The description carries the same message to a screen reader, which would otherwise meet
        // only an empty list.
        QCOMPARE(list->accessibleDescription(), list->placeholder());
        Ui::type(form, "txtFind1", QStringLiteral("ba"));
        // "ba" finds "Bank" regardless of case, so the message goes when the book has that entry.
        // In the empty book it stays and must quote the new search text instead of "zq".
        QCOMPARE(list->placeholder(), entries ? QString() : "No entry holds \"ba\".");
        Ui::find<QLineEdit>(form, "txtFind1")->clear();
        QCOMPARE(list->placeholder(), QString());
    }
};

QTEST_MAIN(TestDiscoverable)
#include "tst_discoverable.moc"
