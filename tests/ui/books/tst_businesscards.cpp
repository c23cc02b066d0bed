/*
 * Tests the business cards section of Form4 against a data file: what the card and the list show
 * for stored rows, and what Add, Edit, Cancel, Delete and a refused save leave behind. A test may
 * insert rows with insertCard(), then builds a Cards object, which logs in and enters the section,
 * works the controls through it and can read the table back with storedCards(). Rows go in before
 * Cards is built because the list is filled on entry. Null and empty text are kept apart, since
 * the card shows them differently and Add and Edit store them differently.
 */
#include "support/TestApp.h"
#include "support/Ui.h"

#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"
#include "ui/books/Form3.h"
#include "ui/window/Form4.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

using Row = QHash<QString, QVariant>; // a Null column is an invalid QVariant

// Same order as Boxes, so one index names a column and its box; theCardShowsTheContact also relies
// on the two names coming first.
const QStringList Columns = {"z_FName",   "z_LName",  "z_Suffix", "z_Title", "z_SubTitle",
                             "z_Company", "z_Street", "z_City",   "z_State", "z_ZIP",
                             "z_Email",   "z_Phone",  "z_Fax",    "z_Cell",  "z_Comment"};
const QStringList Boxes = {"txtBusinessFName",  "txtBusinessLName",    "txtBusinessSuffix",
                           "txtBusinessTitle",  "txtBusinessSubTitle", "txtBusinessCompany",
                           "txtBusinessStreet", "txtBusinessCity",     "txtBusinessState",
                           "txtBusinessZIP",    "txtBusinessEmail",    "txtBusinessPhone",
                           "txtBusinessFax",    "txtBusinessCell",     "txtBusinessComment"};
// 15 columns give 11 lines: both names and the suffix share the first, and city, state and ZIP
// share the sixth. The expected texts in the tests follow this order.
const QStringList CardLines = {
    "lblBusinessName",   "lblBusinessTitle",        "lblBusinessSubTitle", "lblBusinessCompanyName",
    "lblBusinessStreet", "lblBusinessCityStateZIP", "lblBusinessEmail",    "lblBusinessPhone",
    "lblBusinessFax",    "lblBusinessCell",         "lblBusinessComment"};

// Opens a connection of its own, so the result is what reached the file, whatever state the form's
// connection is in. Rows come by z_id, not in the list's order by name.
QList<Row> storedCards(TestApp& test) {
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    QList<Row> rows;
    for (Recordset r(db, QStringLiteral("SELECT * FROM tblBusinessCards ORDER BY z_id")); !r.eof();
         r.moveNext()) {
        Row row;
        // isNull() is asked before the text is read, so a Null column becomes an invalid QVariant
        // and an empty one a QVariant holding an empty string.
        for (const QString& column : Columns)
            row.insert(column, r.isNull(column) ? QVariant() : QVariant(r.text(column)));
        rows << row;
    }
    return rows;
}

// Inserts a card with the given columns; the others stay Null.
void insertCard(TestApp& test, const Row& row) {
    // Builds one mark per column: two columns give "(z_FName,z_LName) VALUES (?,?)", in whatever
    // order the hash has. keys() and values() of an unchanged QHash run in the same order, so each
    // value meets its own column.
    QStringList marks;
    marks.fill(QStringLiteral("?"), row.size());
    test.execute(QStringLiteral("INSERT INTO tblBusinessCards (%1) VALUES (%2)")
                     .arg(row.keys().join(u','), marks.join(u',')),
                 row.values());
}

// Drives the section through control names. It keeps references to the TestApp and its form, so
// the TestApp must outlive it; declaring it after the TestApp in a test sees to that.
class Cards {
  public:
    explicit Cards(TestApp& test) : test(test), form(test.startLoggedIn()) {
        Ui::click(form, "Command7");
    }

    void type(const char* box, const QString& text) { Ui::type(form, box, text); }
    void add(const QString& first, const QString& last) {
        Ui::click(form, "cmdAddBusiness");
        type("txtBusinessFName", first);
        type("txtBusinessLName", last);
        Ui::click(form, "cmdBusinessSaveEdit");
    }
    // The name must belong to a QLineEdit or a QLabel: whatever is not the first is read as the
    // second.
    QString text(const QString& name) {
        QWidget* control = Ui::find(form, qPrintable(name));
        if (auto* box = qobject_cast<QLineEdit*>(control))
            return box->text();
        return qobject_cast<QLabel*>(control)->text();
    }
    QStringList texts(const QStringList& names) {
        QStringList result;
        for (const QString& name : names)
            result << text(name);
        return result;
    }
    QString mode() { return text("lblCommand"); }
    QStringList list() { return Ui::lines(form, "List5"); }
    bool editorOpen() { return Ui::shown(form, "frameBusinessSub"); }
    bool listShown() {
        for (const char* name : {"List5", "cmdAddBusiness", "cmdEditBusiness", "cmdDeleteBusiness"})
            if (!Ui::shown(form, name))
                return false;
        return true;
    }

    TestApp& test;
    Form4& form;
};

} // namespace

class TestBusinessCards : public QObject {
    Q_OBJECT

  private slots:
    // The card lines over Null, empty and filled columns.
    void theCardShowsTheContact_data() {
        QTest::addColumn<QVariant>("value"); // every column but the names
        QTest::addColumn<QStringList>("lines");
        // A Null fax or cell empties its whole line, while the phone line keeps its prefix. The
        // city line keeps its separators: empty city, ", ", empty state, a blank and empty ZIP
        // leave a comma and two blanks.
        QTest::newRow("Null") << QVariant() << QStringList{"John Smith", "", "", "", "", ",  ", "",
                                                           "Phone: ",    "", "", ""};
        QTest::newRow("empty") << QVariant("")
                               << QStringList{"John Smith", "",        "",        "", "", ",  ", "",
                                              "Phone: ",    "Fax:   ", "Cell:  ", ""};
        // A suffix with text follows the name after a comma; the rows above show that Null and
        // empty leave the comma out. The comment line stays empty even though its column holds
        // "v".
        QTest::newRow("filled")
            << QVariant("v")
            << QStringList{"John Smith, v", "v",        "v",        "v", "v", "v, v v", "v",
                           "Phone: v",      "Fax:   v", "Cell:  v", ""};
    }
    void theCardShowsTheContact() {
        QFETCH(QVariant, value);
        QFETCH(QStringList, lines);
        TestApp test;
        Row row;
        for (const QString& column : Columns)
            row.insert(column, value);
        row.insert("z_FName", "John");
        row.insert("z_LName", "Smith");
        insertCard(test, row);
        Cards cards(test);
        Ui::clickRow(cards.form, "List5", 0);
        QCOMPARE(cards.texts(CardLines), lines);
        // Selecting a card already sets the mode and fills the boxes, while the editor stays
        // hidden until Edit is pressed.
        QCOMPARE(cards.mode(), QStringLiteral("EDIT"));
        QVERIFY(!cards.editorOpen());
        for (qsizetype i = 2; i < Columns.size(); ++i)
            QCOMPARE(cards.text(Boxes[i]), value.toString());
        QVERIFY(test.messages.messages().isEmpty());
    }

    void theCardWithExampleValues() {
        TestApp test;
        insertCard(test, {{"z_FName", "John"},
                          {"z_LName", "Smith"},
                          {"z_Suffix", "Jr."},
                          {"z_City", "Springfield"},
                          {"z_State", "IL"},
                          {"z_ZIP", "627"}});
        // No last name, so that column is Null. The list line is still built, as an empty last
        // name, " , " and "Cher", and sorts before Smith; the name on the card ends in the blank
        // that separates the two.
        insertCard(test, {{"z_FName", "Cher"}});
        Cards cards(test);
        QCOMPARE(cards.list(), QStringList({" , Cher", "Smith , John"}));
        Ui::clickRow(cards.form, "List5", 1);
        QCOMPARE(cards.text("lblBusinessName"), QStringLiteral("John Smith, Jr."));
        QCOMPARE(cards.text("lblBusinessCityStateZIP"), QStringLiteral("Springfield, IL 627"));
        Ui::clickRow(cards.form, "List5", 0);
        QCOMPARE(cards.text("lblBusinessName"), QStringLiteral("Cher "));
    }

    void listOrderIgnoresLetterCase() {
        TestApp test;
        // An order by character code would put Zorn before adams and smith, capitals coming first.
        // Adams and adams are equal without regard to case and are expected in the order of
        // insertion.
        for (const char* last : {"smith", "Adams", "Zorn", "adams"})
            insertCard(test, {{"z_FName", "x"}, {"z_LName", last}});
        Cards cards(test);
        QCOMPARE(cards.list(), QStringList({"Adams , x", "adams , x", "smith , x", "Zorn , x"}));
    }

    // A new card stores Null for an empty suffix and phone and empty text for the other empty
    // boxes; a changed card stores empty text everywhere.
    void addThenEditStoresNullAndEmptyAsTheModeSays() {
        TestApp test;
        Cards cards(test);
        QVERIFY(Ui::find<QTimer>(cards.form, "Timer_Business")->isActive());
        Ui::click(cards.form, "cmdAddBusiness");
        QCOMPARE(Ui::find<QGroupBox>(cards.form, "frameBusinessSub")->title(),
                 QStringLiteral("Add a new entry by filling in the fields below"));
        QCOMPARE(Ui::find<QGroupBox>(cards.form, "frameBusinessMain")->title(), QString());
        QVERIFY(!cards.listShown());
        cards.type("txtBusinessFName", QStringLiteral("John"));
        cards.type("txtBusinessLName", QStringLiteral("Smith"));
        cards.type("txtBusinessComment", QStringLiteral("met at the fair"));
        Ui::click(cards.form, "cmdBusinessSaveEdit");

        QVERIFY(test.messages.messages().isEmpty());
        Row stored = storedCards(test).at(0);
        // Ten columns reach the last check: 15 without suffix, phone, both names and the comment.
        // They must hold an empty string, which the invalid QVariant of a Null column would not
        // equal.
        for (const QString& column : Columns) {
            if (column == "z_Suffix" || column == "z_Phone")
                QVERIFY2(stored.value(column).isNull(), qPrintable(column));
            else if (column != "z_FName" && column != "z_LName" && column != "z_Comment")
                QCOMPARE(stored.value(column), QVariant(QString()));
        }
        QCOMPARE(stored.value("z_Comment").toString(), QStringLiteral("met at the fair"));
        // The section is entered again: list reloaded with the saved card selected, the card
        // itself empty.
        QCOMPARE(cards.list(), QStringList{"Smith , John"});
        QCOMPARE(Ui::selectedRow(cards.form, "List5"), 0);
        QVERIFY(!cards.editorOpen());
        QVERIFY(cards.listShown());
        QCOMPARE(Ui::find<QGroupBox>(cards.form, "frameBusinessMain")->title(),
                 QStringLiteral("Business Cards"));
        QCOMPARE(cards.mode(), QString());
        QCOMPARE(cards.texts(CardLines), QStringList(CardLines.size(), QString()));
        // The timer ran when the section was entered by its button; after the save it is stopped,
        // although the section is entered again.
        QVERIFY(!Ui::find<QTimer>(cards.form, "Timer_Business")->isActive());

        // The row is already selected, yet its card is empty after the save; clicking the row
        // fills it. The phone is Null here and the cell is empty text, and both show their prefix
        // alone.
        Ui::clickRow(cards.form, "List5", 0);
        QCOMPARE(cards.text("lblBusinessPhone"), QStringLiteral("Phone: "));
        QCOMPARE(cards.text("lblBusinessCell"), QStringLiteral("Cell:  "));
        Ui::click(cards.form, "cmdEditBusiness");
        QVERIFY(cards.editorOpen());
        QCOMPARE(Ui::find<QGroupBox>(cards.form, "frameBusinessSub")->title(), QString());
        QCOMPARE(cards.texts(CardLines), QStringList(CardLines.size(), QString()));
        QCOMPARE(cards.text("txtBusinessComment"), QStringLiteral("met at the fair"));
        cards.type("txtBusinessLName", QStringLiteral("Abel"));
        Ui::click(cards.form, "cmdBusinessSaveEdit");
        stored = storedCards(test).at(0);
        QCOMPARE(stored.value("z_LName").toString(), QStringLiteral("Abel"));
        QCOMPARE(stored.value("z_Suffix"), QVariant(QString()));
        QCOMPARE(stored.value("z_Phone"), QVariant(QString()));
        QCOMPARE(cards.list(), QStringList{"Abel , John"});
        QVERIFY(!cards.editorOpen());
    }

    // Edit reads the selected contact again: what Add left in the boxes is not written over it.
    void editReadsTheSelectedContactAgain() {
        TestApp test;
        insertCard(test, {{"z_FName", "Ann"}, {"z_LName", "A"}, {"z_Phone", "1"}});
        Cards cards(test);
        Ui::clickRow(cards.form, "List5", 0);
        Ui::click(cards.form, "cmdAddBusiness");
        cards.type("txtBusinessFName", QStringLiteral("Bob"));
        cards.type("txtBusinessLName", QStringLiteral("B"));
        Ui::click(cards.form, "cmdBusinessCancelEdit");
        QVERIFY(cards.listShown());
        QCOMPARE(Ui::find<QGroupBox>(cards.form, "frameBusinessMain")->title(),
                 QStringLiteral("Business Cards"));
        QCOMPARE(cards.text("lblBusinessName"), QString());

        // The row stays selected after Cancel, so Edit can follow without a new click. Had Edit
        // kept what the boxes held, the save with nothing typed would put Bob over Ann.
        Ui::click(cards.form, "cmdEditBusiness");
        QCOMPARE(cards.text("txtBusinessFName"), QStringLiteral("Ann"));
        QCOMPARE(cards.text("txtBusinessPhone"), QStringLiteral("1"));
        Ui::click(cards.form, "cmdBusinessSaveEdit");
        const QList<Row> rows = storedCards(test);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("z_FName").toString(), QStringLiteral("Ann"));
        QCOMPARE(rows[0].value("z_Phone").toString(), QStringLiteral("1"));
    }

    void editWithNothingSelectedWritesNothing() {
        TestApp test;
        insertCard(test, {{"z_FName", "Ann"}, {"z_LName", "A"}});
        Cards cards(test);
        // Taken after login, so what login may write does not count. Comparing the whole file
        // catches a write to some other table too.
        const QByteArray before = test.dataFileBytes();
        Ui::click(cards.form, "cmdEditBusiness");
        QCOMPARE(test.messages.texts(), QStringList{"Please select an entry from the list."});
        QVERIFY(!cards.editorOpen());
        QVERIFY(cards.listShown());
        QCOMPARE(cards.mode(), QString());
        QCOMPARE(test.dataFileBytes(), before);
    }

    void enteringTheSectionEmptiesTheSuffix() {
        TestApp test;
        insertCard(test, {{"z_FName", "John"}, {"z_LName", "Smith"}, {"z_Suffix", "Jr."}});
        Cards cards(test);
        Ui::clickRow(cards.form, "List5", 0);
        // Shows that the box was filled; without this the check for empty boxes after the second
        // entry would prove little.
        QCOMPARE(cards.text("txtBusinessSuffix"), QStringLiteral("Jr."));
        Ui::click(cards.form, "Command7");
        QCOMPARE(cards.texts(Boxes), QStringList(Boxes.size(), QString()));
        QCOMPARE(cards.texts(CardLines), QStringList(CardLines.size(), QString()));
    }

    void saveNeedsBothNames_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("no last name") << "John"
                                      << "";
        QTest::newRow("no first name") << ""
                                       << "Smith";
    }
    // One missing name is enough for the refusal. Mode and editor stay as they were, so pressing
    // Save again after filling the gap still counts as adding a card.
    void saveNeedsBothNames() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        TestApp test;
        Cards cards(test);
        cards.add(first, last);
        QCOMPARE(test.messages.texts(),
                 QStringList{"Please enter a first and last name of your business contact."});
        QVERIFY(storedCards(test).isEmpty());
        QVERIFY(cards.editorOpen());
        QCOMPARE(cards.text("txtBusinessFName"), first);
        QCOMPARE(cards.mode(), QStringLiteral("ADD"));
    }

    void deleteAsksWithBookNumberFive() {
        TestApp test;
        insertCard(test, {{"z_FName", "John"}, {"z_LName", "Smith"}});
        insertCard(test, {{"z_FName", "Ann"}, {"z_LName", "Abel"}});
        Cards cards(test);
        Ui::click(cards.form, "cmdDeleteBusiness");
        QCOMPARE(test.messages.texts(), QStringList{"Please select an entry from the list."});
        Ui::clickRow(cards.form, "List5", 1);
        Ui::click(cards.form, "cmdDeleteBusiness");
        Form3& dialog = *cards.form.form3;
        QCOMPARE(dialog.lblList_id->text(), QStringLiteral("5"));
        QCOMPARE(dialog.lblSupport_ID->text(), QStringLiteral("1"));
        QCOMPARE(dialog.lblMessage->text(),
                 QStringLiteral("Are you sure you want to delete Smith , John ?"));
        Ui::click(dialog.cmdYES);
        // Waits with the event loop running until the list matches, so the deletion and the reload
        // may finish after the click on Yes has returned.
        QTRY_COMPARE(cards.list(), QStringList{"Abel , Ann"});
        QCOMPARE(storedCards(test).size(), 1);
    }

    // The contact was deleted while it was being edited: the save says so and keeps the editor.
    void saveWithNoRecordToWriteKeepsTheEditor() {
        TestApp test;
        insertCard(test, {{"z_FName", "John"}, {"z_LName", "Smith"}});
        Cards cards(test);
        Ui::clickRow(cards.form, "List5", 0);
        Ui::click(cards.form, "cmdEditBusiness");
        test.execute(QStringLiteral("DELETE FROM tblBusinessCards"));
        // Typed after the row is gone, so the text exists in the box alone, and the failed save
        // must leave it there for the user.
        cards.type("txtBusinessCity", QStringLiteral("Typed"));
        Ui::click(cards.form, "cmdBusinessSaveEdit");
        QCOMPARE(test.messages.texts().size(), 1);
        QVERIFY(test.messages.texts().first().startsWith("There is no entry to save this to"));
        QVERIFY(storedCards(test).isEmpty());
        QVERIFY(cards.editorOpen());
        QCOMPARE(cards.text("txtBusinessCity"), QStringLiteral("Typed"));
    }

    // Nothing on a card is enciphered, so any character is stored as typed.
    void refusedWritesKeepEverythingTyped() {
        TestApp test;
        Cards cards(test);
        test.app.dbConnection.execute(QStringLiteral("PRAGMA query_only = 1"));
        const QByteArray before = test.dataFileBytes();
        cards.add(QStringLiteral("Łukasz"), QStringLiteral("Żak"));
        QCOMPARE(test.messages.messages().size(), 1);
        QVERIFY(test.messages.texts().first().contains("attempt to write a readonly database"));
        QVERIFY(cards.editorOpen());
        QCOMPARE(cards.text("txtBusinessFName"), QStringLiteral("Łukasz"));
        QCOMPARE(test.dataFileBytes(), before);

        test.app.dbConnection.execute(QStringLiteral("PRAGMA query_only = 0"));
        // The refusal is still recorded and would fail the check below. Save is then pressed again
        // without retyping: the boxes and the Add mode must have survived for the card to be
        // inserted.
        test.messages.clear();
        Ui::click(cards.form, "cmdBusinessSaveEdit");
        QVERIFY(test.messages.messages().isEmpty());
        QCOMPARE(storedCards(test).at(0).value("z_LName").toString(), QStringLiteral("Żak"));
    }
};

QTEST_MAIN(TestBusinessCards)
#include "tst_businesscards.moc"
