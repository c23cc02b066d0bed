#include "support/TestApp.h"
#include "support/Ui.h"

#include "data/books/BookDescriptor.h"
#include "ui/books/BookListView.h"
#include "ui/books/BookSection.h"
#include "ui/books/Form3.h"
#include "ui/widgets/Controls.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

struct Book {
    const char* sectionButton;
    const char* list;
    const char* add;
    const char* remove;
    const char* save;
    const char* cancel; // the editor's own Cancel button, where it has one
};

// clang-format off
const QList<QPair<QString, Book>> Books6 = {
    {"passwords",      {"Command1", "List1", "cmdAddPassword",  "cmdDeletePassword", "cmdPasswordSave",     nullptr}},
    {"phones",         {"Command2", "List2", "cmdAddPhone",     "cmdDeletePhone",    "cmdPhoneSave",        nullptr}},
    {"e-mails",        {"Command3", "List3", "cmdEmailAdd",     "cmdEmailDelete",    "cmdEmailSave",        nullptr}},
    {"addresses",      {"Command4", "List4", "cmdAddressesAdd", "cmdAddressDelete",  "cmdAddress_Save",     "cmdAddress_Cancel"}},
    {"business cards", {"Command7", "List5", "cmdAddBusiness",  "cmdDeleteBusiness", "cmdBusinessSaveEdit", "cmdBusinessCancelEdit"}},
    {"notes",          {"Command5", "List6", "cmdAddNote",      "cmdDeleteNote",     "cmdNotesSave",        "cmdNotesCancel"}},
};
// clang-format on

// An entry per name in every book, each of its fields the name (a note's date empty), so that
// each list shows them in the order given.
void addEntries(Form4& form, const QStringList& names) {
    for (const BookDescriptor* book : Books::all()) {
        for (const QString& name : names) {
            BookRecord record;
            for (const FieldDescriptor& field : book->fields)
                record.set(field.column, field.column == QLatin1String("z_Date")
                                             ? std::nullopt
                                             : std::optional<QString>(name));
            form.context().store(*book).insert(record);
        }
    }
    form.context().reloadLists();
}

QString selectedLine(const QWidget& form, const char* list) {
    const int row = Ui::selectedRow(form, list);
    return row < 0 ? QString() : Ui::lines(form, list).value(row);
}

QString first(const QString& line) {
    return line.section(QLatin1Char(' '), 0, 0);
}

// Fills every box of the open editor that the user types in with the text.
void fillEditor(Form4& form, const char* section, const QString& text) {
    auto* book = Ui::find<BookSection>(form, section);
    for (const FieldDescriptor& field : book->descriptor().fields) {
        QWidget* box = Ui::find(form, qPrintable(field.control));
        if (qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box))
            Ui::type(box, text);
    }
}

const char* sectionOf(const char* list) {
    static const QHash<QString, QByteArray> sections = {
        {"List1", "framePasswordMain"}, {"List2", "framePhoneMain"},
        {"List3", "frameEmailMain"},    {"List4", "frameAddressMAin"},
        {"List5", "frameBusinessMain"}, {"List6", "frameNotesMain"}};
    return sections.value(QString::fromLatin1(list)).constData();
}

// The window shown and active after the login, the entries in every book, the book open.
Form4& openBook(TestApp& test, const char* sectionButton,
                const QStringList& entries = {"Alpha", "Beta", "Gamma"}) {
    Form4& form = test.startLoggedIn();
    if (!Ui::bringUp(form))
        qFatal("the window did not become active");
    if (!entries.isEmpty())
        addEntries(form, entries);
    Ui::click(form, sectionButton);
    return form;
}

// The book open on a new entry, every box that the user types in filled with "Beta".
Form4& openNewEntry(TestApp& test, const Book& book, const QStringList& entries) {
    Form4& form = openBook(test, book.sectionButton, entries);
    Ui::click(form, book.add);
    fillEditor(form, sectionOf(book.list), QStringLiteral("Beta"));
    return form;
}

// The text selected in a box of one or several lines.
QString selectedIn(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->selectedText();
    if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
        return multi->textCursor().selectedText();
    return {};
}

const FieldDescriptor* firstEncrypted(const BookDescriptor& book) {
    for (const FieldDescriptor& field : book.fields) {
        if (field.encrypted())
            return &field;
    }
    return nullptr;
}

} // namespace

class TestFocusReturn : public QObject {
    Q_OBJECT

    static void bookRows() {
        QTest::addColumn<int>("book");
        for (int i = 0; i < Books6.size(); ++i)
            QTest::newRow(qPrintable(Books6[i].first)) << i;
    }

  private slots:
    // The keyboard that comes to a list from the search box selects the row it is on, so the
    // first Down goes to the second row; Enter views the row, also in a list of one entry.
    void theListSelectsTheRowTheKeyboardIsOn_data() {
        QTest::addColumn<int>("entries");
        QTest::newRow("three entries") << 3;
        QTest::newRow("one entry") << 1;
    }
    void theListSelectsTheRowTheKeyboardIsOn() {
        QFETCH(int, entries);
        TestApp test;
        Form4& form =
            openBook(test, "Command1", QStringList{"Alpha", "Beta", "Gamma"}.mid(0, entries));
        Ui::press(Qt::Key_F, Qt::ControlModifier);
        Ui::press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("List1"));
        QCOMPARE(Ui::selectedRow(form, "List1"), 0);
        QVERIFY(!Ui::shown(form, "Frame2"));

        Ui::press(Qt::Key_Down);
        const QString expected = entries > 1 ? QStringLiteral("Beta") : QStringLiteral("Alpha");
        QCOMPARE(selectedLine(form, "List1"), expected);
        Ui::press(Qt::Key_Return);
        QVERIFY(Ui::shown(form, "Frame2"));
        QCOMPARE(Ui::find<QLineEdit>(form, "txtURL")->text(), expected);

        // Ctrl+Space, which would unselect it, keeps the row the keyboard is on selected.
        Ui::press(Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(selectedLine(form, "List1"), expected);
        QVERIFY(test.messages.texts().isEmpty());
    }

    // The notes' view is a button of its own; Enter on a title presses it.
    void enterOpensTheNote() {
        TestApp test;
        Form4& form = openBook(test, "Command5", {"Alpha"});
        Ui::find(form, "List6")->setFocus(Qt::TabFocusReason);
        Ui::press(Qt::Key_Return);
        QVERIFY(Ui::shown(form, "frameNotesSub"));
        QCOMPARE(Ui::find<QLineEdit>(form, "txtNoteTitle")->text(), QStringLiteral("Alpha"));
        QCOMPARE(focusName(), QStringLiteral("txtNoteTitle"));
    }

    // A click on Save, or Enter, closes the editor and leaves the keyboard in the list on the
    // entry saved, not on the maker's link below the window.
    void saveReturnsToTheListOnTheEntry_data() {
        QTest::addColumn<int>("book");
        QTest::addColumn<bool>("byClick");
        for (int i = 0; i < Books6.size(); ++i) {
            QTest::newRow(qPrintable(Books6[i].first + " Save")) << i << true;
            QTest::newRow(qPrintable(Books6[i].first + " Enter")) << i << false;
        }
    }
    void saveReturnsToTheListOnTheEntry() {
        QFETCH(int, book);
        QFETCH(bool, byClick);
        const Book& names = Books6[book].second;
        TestApp test;
        Form4& form = openNewEntry(test, names, {"Alpha", "Gamma"});
        if (byClick) {
            Ui::click(form, names.save);
        } else {
            auto* section = Ui::find<BookSection>(form, sectionOf(names.list));
            Ui::find(form, qPrintable(section->descriptor().fields.front().control))->setFocus();
            Ui::press(Qt::Key_Return);
        }
        QCOMPARE(focusName(), QString::fromLatin1(names.list));
        QCOMPARE(first(selectedLine(form, names.list)), QStringLiteral("Beta"));
        QVERIFY(test.messages.texts().isEmpty());
    }

    // The editors with a Cancel button of their own: the keyboard goes back to the list, on the
    // entry it was on.
    void cancelReturnsToTheList_data() {
        QTest::addColumn<int>("book");
        for (int i = 0; i < Books6.size(); ++i) {
            if (Books6[i].second.cancel)
                QTest::newRow(qPrintable(Books6[i].first)) << i;
        }
    }
    void cancelReturnsToTheList() {
        QFETCH(int, book);
        const Book& names = Books6[book].second;
        TestApp test;
        Form4& form = openBook(test, names.sectionButton);
        Ui::clickRow(form, names.list, 1);
        Ui::click(form, names.add);
        Ui::click(form, names.cancel);
        QCOMPARE(focusName(), QString::fromLatin1(names.list));
        QCOMPARE(first(selectedLine(form, names.list)), QStringLiteral("Beta"));
    }

    // Whatever the answer, the keyboard is back in the list: after Yes on the entry that took
    // the deleted one's place (the one before it where the last was deleted), after No on the
    // same entry.
    void deleteReturnsToTheList_data() {
        QTest::addColumn<int>("book");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("selected");
        for (int i = 0; i < Books6.size(); ++i) {
            const QString book = Books6[i].first;
            QTest::newRow(qPrintable(book + ", the first")) << i << 0 << true << "Beta";
            if (i != 0)
                continue;
            QTest::newRow(qPrintable(book + ", the last")) << i << 2 << true << "Beta";
            QTest::newRow(qPrintable(book + ", No")) << i << 1 << false << "Beta";
        }
    }
    void deleteReturnsToTheList() {
        QFETCH(int, book);
        QFETCH(int, row);
        QFETCH(bool, yes);
        QFETCH(QString, selected);
        const Book& names = Books6[book].second;
        TestApp test;
        Form4& form = openBook(test, names.sectionButton);
        Ui::clickRow(form, names.list, row);
        Ui::click(form, names.remove);
        QVERIFY(QTest::qWaitForWindowActive(form.form3.get()));
        Ui::click(*form.form3, yes ? "cmdYES" : "cmdNO");
        QTRY_COMPARE(focusName(), QString::fromLatin1(names.list));
        QCOMPARE(Ui::lines(form, names.list).size(), yes ? 2 : 3);
        QCOMPARE(first(selectedLine(form, names.list)), selected);
    }

    // "Please select an entry from the list." sends the keyboard to the list.
    void noSelectionSendsTheKeyboardToTheList_data() { bookRows(); }
    void noSelectionSendsTheKeyboardToTheList() {
        QFETCH(int, book);
        const Book& names = Books6[book].second;
        TestApp test;
        Form4& form = openBook(test, names.sectionButton);
        Ui::click(form, names.remove);
        QCOMPARE(test.messages.texts(), QStringList{"Please select an entry from the list."});
        QCOMPARE(focusName(), QString::fromLatin1(names.list));
    }
    // A required field left empty: its message, and the keyboard in that box.
    void anEmptyFieldTakesTheKeyboard_data() { bookRows(); }
    void anEmptyFieldTakesTheKeyboard() {
        QFETCH(int, book);
        const Book& names = Books6[book].second;
        TestApp test;
        Form4& form = openNewEntry(test, names, {});
        QList<const FieldDescriptor*> required;
        for (const FieldDescriptor& field : Books::all()[book]->fields) {
            if (field.required())
                required << &field;
        }
        const FieldDescriptor& emptied = *required.at(1);
        QWidget* box = Ui::find(form, qPrintable(emptied.control));
        Controls::setText(box, QString());
        Ui::click(form, names.save);
        QCOMPARE(test.messages.texts(), QStringList{emptied.requiredMessage});
        QCOMPARE(QApplication::focusWidget(), box);
    }

    // Every character of the box that cannot be stored is named at once, in plain words; the
    // keyboard goes to the box, on the first of them. A character that shows nothing is named
    // by its number.
    void unstorableCharactersAreNamedTogether_data() {
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("selected");
        const QString several = QString::fromUtf8("\u0141x\u0141\u260e");
        for (int i = 0; i < Books6.size(); ++i) {
            if (firstEncrypted(*Books::all()[i]))
                QTest::newRow(qPrintable(Books6[i].first))
                    << i << several
                    << QString::fromUtf8("These characters cannot be stored in "
                                         "an encrypted field: \u0141 \u260e")
                    << QString::fromUtf8("\u0141");
        }
        QTest::newRow("one") << 0 << QString::fromUtf8("ab\u260e")
                             << QString::fromUtf8("This character cannot be stored in an "
                                                  "encrypted field: \u260e")
                             << QString::fromUtf8("\u260e");
        QTest::newRow("invisible") << 0 << QString::fromUtf8("a\u200b")
                                   << QStringLiteral("This character cannot be stored in an "
                                                     "encrypted field: U+200B")
                                   << QString::fromUtf8("\u200b");
    }
    void unstorableCharactersAreNamedTogether() {
        QFETCH(int, book);
        QFETCH(QString, typed);
        QFETCH(QString, named);
        QFETCH(QString, selected);
        const Book& names = Books6[book].second;
        const FieldDescriptor& field = *firstEncrypted(*Books::all()[book]);
        TestApp test;
        Form4& form = openNewEntry(test, names, {});
        QWidget* box = Ui::find(form, qPrintable(field.control));
        Controls::setText(box, typed);
        Ui::click(form, names.save);
        const bool one = !named.startsWith(QLatin1String("These"));
        QCOMPARE(test.messages.texts(),
                 QStringList{named + QStringLiteral("\n\nPlease replace %1 in the %2.")
                                         .arg(one ? "it" : "them", field.name)});
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(selectedIn(box), selected);
        QVERIFY(Ui::lines(form, names.list).isEmpty());
    }

    // The security profile's checks: each message sends the keyboard to the box it is about.
    void credentialsMessagesTakeTheKeyboardToTheBox_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        QTest::newRow("confirmation differs") << "alice"
                                              << "Secret2"
                                              << "Secret3"
                                              << "Please re-confirm your password."
                                              << "Text3";
        QTest::newRow("no user name") << ""
                                      << "Secret2"
                                      << "Secret2"
                                      << "Please enter a UserName and Password."
                                      << "Text1";
        QTest::newRow("unstorable")
            << "alice" << QString::fromUtf8("S\u0142\u20ac") << QString::fromUtf8("S\u0142\u20ac")
            << QString::fromUtf8("This character cannot be stored in an "
                                 "encrypted field: \u0142\n\nPlease "
                                 "replace it in the password.")
            << "Text2";
    }
    void credentialsMessagesTakeTheKeyboardToTheBox() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        QFETCH(QString, box);
        TestApp test;
        Form4& form = test.startLoggedIn();
        QVERIFY(Ui::bringUp(form));
        for (const char* button : {"Command6", "cmdProfile", "chkChangeUserPass"})
            Ui::click(form, button);
        Controls::setText(Ui::find(form, "Text1"), user);
        Controls::setText(Ui::find(form, "Text2"), password);
        Controls::setText(Ui::find(form, "Text3"), confirmation);
        Ui::click(form, "Command12");
        QCOMPARE(test.messages.texts(), QStringList{message});
        QCOMPARE(focusName(), box);
    }

    // The profile of the first run: the same, box by box.
    void profileMessagesTakeTheKeyboardToTheBox_data() {
        QTest::addColumn<QStringList>("typed"); // user name, password, confirmation, e-mail
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        const QStringList all = {"carol", "pw", "pw", "c@example.org"};
        const QStringList boxes = {"txtSetUserName", "txtSetUserPass", "txtSetUserConfirmPass",
                                   "txtEmail"};
        const QStringList messages = {"Please enter a UserName.", "Please enter a password.",
                                      "Please enter a confirmation password.",
                                      "Please enter your email address."};
        for (int i = 0; i < boxes.size(); ++i) {
            QStringList typed = all;
            typed[i].clear();
            QTest::newRow(qPrintable(boxes[i])) << typed << messages[i] << boxes[i];
        }
        QTest::newRow("mismatch") << QStringList{"carol", "pw", "px", "c@example.org"}
                                  << "Your Password and Confirmation Password does not match."
                                  << "txtSetUserConfirmPass";
    }
    void profileMessagesTakeTheKeyboardToTheBox() {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QString, box);
        TestApp test;
        test.execute(QStringLiteral("UPDATE tblLogonInfo SET z_download_date = ?"),
                     {QStringLiteral("2026-01-01T10:00:00")});
        Form4& form = test.start();
        QVERIFY(Ui::bringUp(form));
        const QStringList boxes = {"txtSetUserName", "txtSetUserPass", "txtSetUserConfirmPass",
                                   "txtEmail"};
        for (int i = 0; i < boxes.size(); ++i)
            Controls::setText(Ui::find(form, qPrintable(boxes[i])), typed[i]);
        Ui::click(form, "cmdSetUserSave");
        QCOMPARE(test.messages.texts(), QStringList{message});
        QCOMPARE(focusName(), box);
    }
};

QTEST_MAIN(TestFocusReturn)
#include "tst_focusreturn.moc"
