/*
 * Walks through the program in one session with simulated key presses and checks the focus, the
 * list lines and the selection after each step. The table in walks() says what to type and what to
 * expect for each book, and the single test logs in and then takes each book through adding,
 * editing and deleting. The helpers depend on each other's end state: each starts from the focus
 * and selection that the one before it left. Steps for one book, the search and the envelope, are
 * slotted in where the entries they need exist. An event filter on the application counts mouse
 * events during the walk.
 */
#include "support/TestApp.h"
#include "support/Ui.h"

#include "ui/books/BookListView.h"
#include "ui/books/Form3.h"
#include "ui/window/Form4.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>

namespace {

using Typing = QList<QPair<QString, QString>>; // box, text

// Counts every mouse button the program receives: the walk must need none.
class MouseWatch : public QObject {
  public:
    // A filter on the application object sees the events of all objects in its thread, so dialogs
    // opened later are watched too.
    MouseWatch() { qApp->installEventFilter(this); }
    ~MouseWatch() override { qApp->removeEventFilter(this); }
    int presses = 0;

  protected:
    // One click may be counted several times, as Qt delivers it to the native window and then to
    // the widget. Zero is therefore the only count with a clear meaning. Nothing is held back; the
    // events go on to their targets.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
            type == QEvent::MouseButtonDblClick)
            ++presses;
        return QObject::eventFilter(watched, event);
    }
};

QWidget* focused() {
    return QApplication::focusWidget();
}

QString focusName() {
    return focused() ? focused()->objectName() : QStringLiteral("<none>");
}

void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Ui::press(key, modifiers);
}

// Types into whatever has the focus, key by key.
void typeHere(const QString& text) {
    // The focus is asked for again at each letter, so text follows the focus if it moves. The
    // conversion limits the texts to Latin-1 characters, and some widget must have the focus.
    for (const QChar c : text)
        QTest::keyClick(focused(), c.toLatin1());
}

// Tab until the control has the focus, as the user would; fails when Tab never reaches it.
bool tabTo(const QString& name) {
    // Looks before pressing, so a control that already has the focus costs no Tab. The limit of 80
    // ends the search when the focus goes round without meeting the name.
    for (int presses = 0; presses < 80; ++presses) {
        if (focusName() == name)
            return true;
        key(Qt::Key_Tab);
    }
    qWarning("Tab never reached %s", qPrintable(name));
    return false;
}

// Enter saves from a box of one line; a box of several lines takes Ctrl+Enter.
void save() {
    // The cast gives null for other kinds of widget, which makes this false.
    const bool multiLine = qobject_cast<QPlainTextEdit*>(focused());
    key(Qt::Key_Return, multiLine ? Qt::ControlModifier : Qt::NoModifier);
}

// One book's script: the widgets to use, what to type, and the list lines expected after adding
// and after editing.
struct BookWalk {
    QString name;
    const char* sectionButton;
    const char* list;
    // What two new entries are typed with; Add puts the keyboard in the first box.
    QList<Typing> entries;
    // The whole list after both entries are saved, in list order; the last line must also be the
    // selected one.
    QStringList lines;
    // How the editor of the entry opens: empty where Enter on the list shows it, or the button
    // that Tab reaches.
    QString editButton;
    // The box to change need not be the first. For business cards it is the last name, which leads
    // the line: "Smith , John" becomes "Adams , John".
    QString editBox;
    QString edited;
    QStringList editedLines;
};

// Built on the first call and kept until the program ends, so references to its entries stay
// valid. In each book both the old and the new text of the first entry come before the second in
// the alphabet, as "Bank" and "Abbey" before "Club", so the edited entry keeps the first place.
// Changed texts should keep to this, as the later steps expect it there.
const QList<BookWalk>& walks() {
    static const QList<BookWalk> all = {
        {"passwords",
         "Command1",
         "List1",
         {{{"txtURL", "Bank"}, {"txtUserName", "bob"}, {"txtPassword", "hunter2"}},
          {{"txtURL", "Club"}, {"txtUserName", "cid"}, {"txtPassword", "pw"}}},
         {"Bank", "Club"},
         {},
         "txtURL",
         "Abbey",
         {"Abbey", "Club"}},
        {"phones",
         "Command2",
         "List2",
         {{{"txtPhoneDescription", "Home"}, {"txtPhone", "555"}},
          {{"txtPhoneDescription", "Work"}, {"txtPhone", "777"}}},
         {"Home", "Work"},
         {},
         "txtPhoneDescription",
         "Cabin",
         {"Cabin", "Work"}},
        {"e-mails",
         "Command3",
         "List3",
         {{{"txtEmailTitle", "Ann"}, {"txtEmailAddress", "a@example.org"}},
          {{"txtEmailTitle", "Ben"}, {"txtEmailAddress", "b@example.org"}}},
         {"Ann", "Ben"},
         {},
         "txtEmailTitle",
         "Amy",
         {"Amy", "Ben"}},
        {"addresses",
         "Command4",
         "List4",
         {{{"txtAddressTitle", "Home"},
           {"txtAddressFName", "Ann"},
           {"txtAddressStreet", "1 Road"},
           {"txtAddressCity", "Town"},
           {"txtAddressState", "ST"},
           {"txtAddressZIP", "12345"}},
          {{"txtAddressTitle", "Work"},
           {"txtAddressFName", "Ben"},
           {"txtAddressStreet", "2 Lane"},
           {"txtAddressCity", "City"},
           {"txtAddressState", "ST"},
           {"txtAddressZIP", "54321"}}},
         {"Home", "Work"},
         "cmdEditAddress",
         "txtAddressTitle",
         "Cabin",
         {"Cabin", "Work"}},
        {"business cards",
         "Command7",
         "List5",
         {{{"txtBusinessFName", "John"}, {"txtBusinessLName", "Smith"}},
          {{"txtBusinessFName", "Jane"}, {"txtBusinessLName", "Tate"}}},
         {"Smith , John", "Tate , Jane"},
         "cmdEditBusiness",
         "txtBusinessLName",
         "Adams",
         {"Adams , John", "Tate , Jane"}},
        {"notes",
         "Command5",
         "List6",
         {{{"txtNoteTitle", "Plan"}, {"txtNotesNote", "Buy milk"}},
          {{"txtNoteTitle", "Trip"}, {"txtNotesNote", "Pack"}}},
         {"Plan", "Trip"},
         {},
         "txtNoteTitle",
         "Menu",
         {"Menu", "Trip"}},
    };
    return all;
}

// No selection gives an empty string, which matches none of the expected lines.
QString selectedLine(const QWidget& form, const char* list) {
    const int row = Ui::selectedRow(form, list);
    return row < 0 ? QString() : Ui::lines(form, list).value(row);
}

} // namespace

// The whole program from the keyboard alone: the login, then in every book an entry added,
// changed and deleted, with a search, the copies of the passwords book and an envelope printed
// to the preview. After each save and deletion the keyboard is back in the list, on the entry
// saved or the one that took the deleted one's place.
class TestWalk : public QObject {
    Q_OBJECT

    void logIn(TestApp& test) {
        // A failed check in this and the other helpers leaves just that helper; the calling test
        // goes on.
        Form4& form = *test.app.window;
        QVERIFY(Ui::bringUp(form));
        QCOMPARE(focusName(), QStringLiteral("txtLoginName"));
        typeHere(QStringLiteral("alice"));
        // Enter in the name box moves on to the password box, where the next text lands; the
        // second Enter logs in.
        key(Qt::Key_Return);
        typeHere(QStringLiteral("Secret1"));
        key(Qt::Key_Return);
        QVERIFY(!Ui::shown(form, "frameLogin"));
        QCOMPARE(focusName(), QStringLiteral("Command1"));
    }

    void addEntries(Form4& form, const BookWalk& walk) {
        for (const Typing& entry : walk.entries) {
            key(Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(focusName(), entry.first().first);
            for (const auto& [box, text] : entry) {
                // For the first box this presses nothing, since Ctrl+N has already put the focus
                // there.
                QVERIFY(tabTo(box));
                typeHere(text);
            }
            save();
            QCOMPARE(focusName(), QString::fromLatin1(walk.list));
        }
        QCOMPARE(Ui::lines(form, walk.list), walk.lines);
        // The entry saved last is selected, in the passwords book "Club".
        QCOMPARE(selectedLine(form, walk.list), walk.lines.last());
    }

    // Up to the first entry, then its editor: Enter on the list, or the book's Edit button.
    void editFirst(Form4& form, const BookWalk& walk) {
        // Moves from the second entry to the first. In the passwords book the search has already
        // left "Bank" selected, and Up on the top line stays there.
        key(Qt::Key_Up);
        QCOMPARE(selectedLine(form, walk.list), walk.lines.first());
        if (walk.editButton.isEmpty()) {
            key(Qt::Key_Return);
        } else {
            QVERIFY(tabTo(walk.editButton));
            key(Qt::Key_Space);
        }
        QVERIFY(tabTo(walk.editBox));
        // Selects the old text, so typing replaces it: "Bank" becomes "Abbey" and not "BankAbbey".
        key(Qt::Key_A, Qt::ControlModifier);
        typeHere(walk.edited);
        save();
        QCOMPARE(focusName(), QString::fromLatin1(walk.list));
        QCOMPARE(Ui::lines(form, walk.list), walk.editedLines);
        QCOMPARE(selectedLine(form, walk.list), walk.editedLines.first());
    }

    void deleteFirst(Form4& form, const BookWalk& walk) {
        key(Qt::Key_Home);
        QCOMPARE(selectedLine(form, walk.list), walk.editedLines.first());
        key(Qt::Key_Delete);
        // The question is a window of its own; keys sent before it is active would go elsewhere.
        QVERIFY(QTest::qWaitForWindowActive(form.form3.get()));
        // No has the focus at first, so Enter alone would not delete. Tab goes to the other
        // button, and Enter then confirms.
        QCOMPARE(focusName(), QStringLiteral("cmdNO"));
        key(Qt::Key_Tab);
        key(Qt::Key_Return);
        // Retried, because the focus may come back to the list only after the question's window
        // has closed.
        QTRY_COMPARE(focusName(), QString::fromLatin1(walk.list));
        // One of two entries is left: from "Abbey" and "Club" only "Club", which takes the first
        // row and the selection.
        QCOMPARE(Ui::lines(form, walk.list), walk.editedLines.mid(1));
        QCOMPARE(selectedLine(form, walk.list), walk.editedLines.last());
    }

    void searchAndCopy(Form4& form) {
        key(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(focusName(), QStringLiteral("txtFind1"));
        typeHere(QStringLiteral("zz"));
        // The list follows the typing; no Enter is pressed.
        QVERIFY(Ui::lines(form, "List1").isEmpty());
        QCOMPARE(Ui::find<BookListView>(form, "List1")->placeholder(),
                 QStringLiteral("No entry holds \"zz\"."));
        // Escape must empty the box, otherwise the next text would make "zzclu" and find nothing.
        // "clu" finding "Club" also shows that case is ignored.
        key(Qt::Key_Escape);
        typeHere(QStringLiteral("clu"));
        QCOMPARE(Ui::lines(form, "List1"), QStringList{"Club"});
        key(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("List1"));
        QCOMPARE(selectedLine(form, "List1"), QStringLiteral("Club"));
        // "pw" and "cid" belong to Club, the second entry. The copy must therefore go by the
        // filtered line and not by its row number 0, which is Bank in the full list.
        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("pw"));
        key(Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("cid"));
        // Clears the search again, so that editFirst finds both entries and the focus in the list.
        key(Qt::Key_F, Qt::ControlModifier);
        key(Qt::Key_Escape);
        key(Qt::Key_Tab);
        QCOMPARE(selectedLine(form, "List1"), QStringLiteral("Bank"));
    }

    void printEnvelope(TestApp& test) {
        QVERIFY(tabTo(QStringLiteral("cmdPrintEnvelope")));
        key(Qt::Key_Space);
        // Addresses is the one book that calls this, so a single preview is expected in the whole
        // walk.
        QCOMPARE(test.previews->shown.size(), 1);
        // Returns to the list, where deleteFirst expects its Home key to work.
        QVERIFY(tabTo(QStringLiteral("List4")));
    }

  private slots:
    void everyBookFromTheKeyboard() {
        TestApp test;
        // The account must exist before the start, so that the login screen is what comes up.
        test.addAccount(QStringLiteral("alice"), QStringLiteral("Secret1"));
        // Created before the start, so the login is counted as well.
        MouseWatch mouse;
        test.start();
        Form4& form = *test.app.window;
        logIn(test);
        for (const BookWalk& walk : walks()) {
            // Tab has to lead from the previous book's list to the next section button, since
            // nothing resets the focus between books.
            QVERIFY(tabTo(QString::fromLatin1(walk.sectionButton)));
            key(Qt::Key_Space);
            addEntries(form, walk);
            // Placed before the edit and the deletion, while both "Bank" and "Club" are in the
            // list.
            if (walk.name == QLatin1String("passwords"))
                searchAndCopy(form);
            editFirst(form, walk);
            if (walk.name == QLatin1String("addresses"))
                printEnvelope(test);
            deleteFirst(form, walk);
            // Checked after each book, so that the failure names the book that raised a message.
            QVERIFY2(test.messages.texts().isEmpty(), qPrintable(walk.name));
        }
        QCOMPARE(mouse.presses, 0);
    }
};

QTEST_MAIN(TestWalk)
#include "tst_walk.moc"
