#include "support/TestApp.h"
#include "support/Ui.h"

#include "cipher/CodePage.h"
#include "data/books/BookStore.h"
#include "data/db/DbConnection.h"
#include "ui/books/BookListView.h"
#include "ui/books/BookSection.h"
#include "ui/books/Form3.h"
#include "ui/start/LoginFrame.h"
#include "ui/window/Form4.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// What a reading of every list shows: the file's lines, through a connection of its own.
QList<QStringList> linesInFile(TestApp& test) {
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    const CodePage codePage = CodePage::windows1252();
    QList<QStringList> books;
    for (const BookDescriptor* book : Books::all()) {
        const BookLines lines = BookStore(db, *book, codePage, [] { return QString(); }).list();
        QStringList shown;
        for (qsizetype row = 0; row < lines.size(); ++row)
            shown << QStringLiteral("%1 #%2").arg(lines.line(row)).arg(lines.id(row));
        books << shown;
    }
    return books;
}

// What the window's lists show, each line beside the id its hidden id list holds.
QList<QStringList> linesShown(Form4& form) {
    QList<QStringList> books;
    for (const BookDescriptor* book : Books::all()) {
        for (BookSection* section : form.bookSections()) {
            if (&section->descriptor() != book)
                continue;
            const QStringList lines = Ui::lines(section->list);
            const QStringList ids = Ui::lines(section->idList);
            QStringList shown;
            for (qsizetype row = 0; row < lines.size(); ++row)
                shown << QStringLiteral("%1 #%2").arg(lines.at(row), ids.value(row));
            books << shown;
        }
    }
    return books;
}

void addPassword(Form4& form, const QString& title) {
    Ui::click(form, "Command1");
    Ui::click(form, "cmdAddPassword");
    Ui::type(form, "txtURL", title);
    Ui::type(form, "txtUserName", QStringLiteral("bob"));
    Ui::type(form, "txtPassword", QStringLiteral("pw"));
    Ui::click(form, "cmdPasswordSave");
}

void deleteFirstPassword(Form4& form) {
    Ui::click(form, "Command1");
    Ui::clickRow(form, "List1", 0);
    Ui::click(form, "cmdDeletePassword");
    Ui::click(form.form3->cmdYES);
}

void retitleFirstPassword(Form4& form, const QString& title) {
    Ui::click(form, "Command1");
    Ui::clickRow(form, "List1", 0);
    Ui::type(form, "txtURL", title);
    Ui::type(form, "txtUserName", QStringLiteral("bob"));
    Ui::type(form, "txtPassword", QStringLiteral("pw"));
    Ui::click(form, "cmdPasswordSave");
}

enum class Action { Add, AddAlike, Change, Delete };

void act(Form4& form, Action action) {
    switch (action) {
    case Action::Add:
        addPassword(form, QStringLiteral("Bazaar"));
        break;
    case Action::AddAlike: // alike in all but case: the lines' order is that of their ids
        addPassword(form, QStringLiteral("BANK"));
        break;
    case Action::Change:
        retitleFirstPassword(form, QStringLiteral("Zebra"));
        break;
    case Action::Delete:
        deleteFirstPassword(form);
        break;
    }
}

enum class Writer { None, AnotherProgram, ThisProgramOutsideTheBooks };

// A phone written beside the window: by another program on a connection of its own, or by this
// program on its own connection, not through a book.
void writePhone(TestApp& test, Writer writer) {
    const QString sql = QStringLiteral("INSERT INTO tbl_B (z_a) VALUES ('Aunt')");
    if (writer == Writer::AnotherProgram)
        test.execute(sql);
    else if (writer == Writer::ThisProgramOutsideTheBooks)
        test.app.dbConnection.execute(sql);
}

} // namespace

class TestListReload : public QObject {
    Q_OBJECT

  private slots:
    void aSaveShowsWhatTheFileHolds_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<Writer>("writer");
        const QList<std::pair<Action, const char*>> actions = {{Action::Add, "add"},
                                                               {Action::AddAlike, "add alike"},
                                                               {Action::Change, "change"},
                                                               {Action::Delete, "delete"}};
        for (const auto& [action, name] : actions) {
            QTest::addRow("%s, nothing else wrote", name) << action << Writer::None;
            QTest::addRow("%s, another program wrote", name) << action << Writer::AnotherProgram;
            QTest::addRow("%s, this program wrote outside the books", name)
                << action << Writer::ThisProgramOutsideTheBooks;
        }
    }

    // Every list, line for line and id for id, as a reading of all six shows them; a write that
    // did not go through the book saved shows too.
    void aSaveShowsWhatTheFileHolds() {
        QFETCH(Action, action);
        QFETCH(Writer, writer);
        TestApp test;
        for (const char* title : {"Bank", "mail", "Café", "bank"})
            test.execute(QStringLiteral("INSERT INTO tbl_A (z_c) VALUES (?)"),
                         {QString::fromUtf8(title)});
        test.execute(QStringLiteral("INSERT INTO tbl_B (z_a) VALUES ('Zoo')"));
        test.execute(QStringLiteral("INSERT INTO tblNotes (z_Title) VALUES ('Note')"));
        test.execute(QStringLiteral("INSERT INTO tblBusinessCards (z_LName) VALUES ('Smith')"));
        Form4& form = test.startLoggedIn();
        QCOMPARE(linesShown(form), linesInFile(test));

        writePhone(test, writer);
        act(form, action);
        QTRY_COMPARE(linesShown(form), linesInFile(test));
        QVERIFY(linesShown(form).at(1).contains(QStringLiteral("Aunt #2")) ==
                (writer != Writer::None));
        QCOMPARE(test.messages.texts(), QStringList());
    }

    // The lists of the other books are shown anew, as a reading shows them: nothing stays
    // selected in them.
    void theOtherBooksLoseTheirSelection() {
        TestApp test;
        test.execute(QStringLiteral("INSERT INTO tbl_B (z_a) VALUES ('Zoo')"));
        Form4& form = test.startLoggedIn();
        Ui::click(form, "Command2");
        Ui::clickRow(form, "List2", 0);
        QCOMPARE(Ui::selectedRow(form, "List2"), 0);
        addPassword(form, QStringLiteral("Bank"));
        QCOMPARE(Ui::lines(form, "List2"), QStringList{"Zoo"});
        QCOMPARE(Ui::selectedRow(form, "List2"), -1);
        QVERIFY(!form.framePhoneMain->idList->selectionModel()->hasSelection());
        QCOMPARE(Ui::selectedRow(form, "List1"), 0); // the one saved
    }

    // A search under way goes on over the lines after a save, in every book as in the one saved.
    void aSearchGoesOnOverTheLines() {
        TestApp test;
        for (const char* title : {"Bank", "Bakery", "Mail"})
            test.execute(QStringLiteral("INSERT INTO tbl_A (z_c) VALUES (?)"),
                         {QString::fromLatin1(title)});
        Form4& form = test.startLoggedIn();
        Ui::click(form, "Command1");
        Ui::type(form.framePasswordMain->txtFind, QStringLiteral("ba"));
        QCOMPARE(Ui::lines(form, "List1"), (QStringList{"Bakery", "Bank"}));
        Ui::clickRow(form, "List1", 1);
        Ui::click(form, "cmdDeletePassword");
        Ui::click(form.form3->cmdYES);
        QTRY_COMPARE(Ui::lines(form, "List1"), QStringList{"Bakery"});
        QCOMPARE(form.framePasswordMain->txtFind->text(), QStringLiteral("ba"));
    }

    // The lock of a sealed data file closes it: the login reads every list again, also the
    // books that no save touched.
    void aSealedFileIsReadAgainAtTheLogin() {
        TestApp test;
        test.execute(QStringLiteral("INSERT INTO tbl_B (z_a) VALUES ('Zoo')"));
        test.addAccount(QStringLiteral("alice"), QStringLiteral("Secret1"));
        test.seal(QStringLiteral("Secret1"));
        Form4& form = test.start();
        const auto login = [&form] {
            Ui::type(form.frameLogin->txtLoginName, QStringLiteral("alice"));
            Ui::type(form.frameLogin->txtLoginPass, QStringLiteral("Secret1"));
            Ui::click(form.frameLogin->cmdLogin);
        };
        login();
        QCOMPARE(Ui::lines(form, "List2"), QStringList{"Zoo"});
        form.Timer4_Timer();
        QCOMPARE(Ui::lines(form, "List2"), QStringList());
        login();
        QCOMPARE(Ui::lines(form, "List2"), QStringList{"Zoo"});
    }
};

QTEST_MAIN(TestListReload)
#include "tst_listreload.moc"
