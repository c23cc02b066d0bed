#include "support/TestApp.h"
#include "support/Ui.h"

#include "cipher/basBlowfish.h"
#include "cipher/basBlowfishFns.h"
#include "data/DbConnection.h"
#include "data/Recordset.h"
#include "ui/Form4.h"
#include "ui/LoginFrame.h"
#include "ui/books/AddressBook.h"
#include "ui/books/Form3.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The editor's boxes in the order a user fills them; the comment last.
const QStringList Boxes = {"txtAddressTitle", "txtAddressFName",  "txtAddressStreet",
                           "txtAddressCity",  "txtAddressState",  "txtAddressCountry",
                           "txtAddressZIP",   "txtAddressComment"};
const QStringList Card = {"lblAddressTitle",      "lblAddressTo",      "lblAddressStreet",
                          "lblAddressCity_State", "lblAddressCountry", "lblAddressCountry_ZIP"};
const QStringList ListControls = {"List4",          "cmdAddressesAdd",
                                  "cmdEditAddress", "cmdAddressDelete",
                                  "cmdPrintLabels", "cmdPrintEnvelope"};
// Each encrypted column with the key column it is stored under.
const QList<QPair<QString, QString>> Encrypted = {
    {"z_g", "z_k"}, {"z_b", "z_h"}, {"z_e", "z_m"}, {"z_d", "z_i"}};
const QStringList Plain = {"z_a", "z_c", "z_n", "z_f"};
const QStringList Keys = {"z_k", "z_h", "z_m", "z_i", "z_j"};

const QStringList Home = {"Home", "Ann Smith", "1 Main St", "Springfield",
                          "IL",   "USA",       "62701",     "gate code 12"};

QString decrypt(const QString& cipher, const QByteArray& key, const CodePage& codePage) {
    if (!BlowfishSetKey(key))
        qFatal("stored key refused");
    return DecryptText(cipher, codePage);
}

// A row of tbl_D as the data file holds it, with each encrypted field decrypted under its own
// key column.
struct Stored {
    qint64 id = 0;
    QHash<QString, QVariant> columns; // as stored: plain text, cipher text, key bytes or Null
    QHash<QString, QString> clear;    // the encrypted fields decrypted
    bool operator==(const Stored& other) const { return columns == other.columns; }
};

QList<Stored> storedAddresses(TestApp& test) {
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    QList<Stored> rows;
    for (Recordset r(db, QStringLiteral("SELECT * FROM tbl_D ORDER BY z_id")); !r.eof();
         r.moveNext()) {
        Stored s;
        s.id = r.text("z_id").toLongLong();
        for (const QString& column : Plain)
            s.columns[column] = r.isNull(column) ? QVariant() : QVariant(r.text(column));
        for (const QString& key : Keys)
            s.columns[key] = r.isNull(key) ? QVariant() : QVariant(r.bytes(key));
        for (const auto& [field, key] : Encrypted) {
            s.columns[field] = r.isNull(field) ? QVariant() : QVariant(r.text(field));
            if (!r.isNull(field) && !r.isNull(key))
                s.clear[field] = decrypt(r.text(field), r.bytes(key), test.app.codePage);
        }
        rows << s;
    }
    return rows;
}

class Book {
  public:
    explicit Book(TestApp& test) : test(test), form(test.startLoggedIn()) {
        Ui::click(form, "Command4");
        section = form.findChild<AddressBook*>(QStringLiteral("frameAddressMAin"));
    }

    void add(const QStringList& values) {
        Ui::click(form, "cmdAddressesAdd");
        fill(values);
        Ui::click(form, "cmdAddress_Save");
    }
    void fill(const QStringList& values) {
        for (qsizetype i = 0; i < Boxes.size(); ++i) {
            QWidget* box = Ui::find(form, qPrintable(Boxes[i]));
            if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
                multi->clear();
            Ui::type(box, values.value(i));
        }
    }
    QStringList fields() const {
        QStringList texts;
        for (const QString& box : Boxes) {
            QWidget* w = Ui::find(form, qPrintable(box));
            auto* multi = qobject_cast<QPlainTextEdit*>(w);
            texts << (multi ? multi->toPlainText() : static_cast<QLineEdit*>(w)->text());
        }
        return texts;
    }
    QStringList card() const {
        QStringList texts;
        for (const QString& label : Card)
            texts << Ui::find<QLabel>(form, qPrintable(label))->text();
        return texts;
    }
    void view(int row) { Ui::clickRow(form, "List4", row); }
    QString mode() const { return Ui::find<QLabel>(form, "lblCommand")->text(); }
    bool editorOpen() const { return Ui::shown(form, "frameAddressSub"); }

    TestApp& test;
    Form4& form;
    AddressBook* section;
};

const QStringList EmptyCard(6, QString());

} // namespace

class TestAddress : public QObject {
    Q_OBJECT

  private slots:
    // What the section shows and enables after each sequence of user actions, starting with one
    // address just saved (which leaves the editor hidden and disabled).
    void stateMachine_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("editorOpen");
        QTest::addColumn<bool>("editorEnabled");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("written");
        const QString noSelection = "Please select an address to edit from the list.";
        QTest::newRow("on entry") << QStringList{} << false << false << ""
                                  << "" << false;
        QTest::newRow("viewed") << QStringList{"view"} << false << false << "EDIT"
                                << "" << false;
        QTest::newRow("adding") << QStringList{"add"} << true << true << "ADD"
                                << "" << false;
        QTest::newRow("editing") << QStringList{"view", "edit"} << true << true << "EDIT"
                                 << "" << false;
        QTest::newRow("edit, none selected")
            << QStringList{"edit"} << false << false << "" << noSelection << false;
        QTest::newRow("cancel after add")
            << QStringList{"add", "type", "cancel"} << false << true << "ADD"
            << "" << false;
        QTest::newRow("cancel after edit")
            << QStringList{"view", "edit", "type", "cancel"} << false << true << "EDIT"
            << "" << false;
        QTest::newRow("refused save")
            << QStringList{"add", "save"} << true << true << "ADD"
            << "Please enter a title/description for the address." << false;
        QTest::newRow("saved add") << QStringList{"add", "fill", "save"} << false << false << ""
                                   << "" << true;
        QTest::newRow("saved edit") << QStringList{"view", "edit", "save"} << false << false << ""
                                    << "" << true;
        QTest::newRow("entered again while adding")
            << QStringList{"add", "fill", "enter"} << false << true << "ADD"
            << "" << false;
        QTest::newRow("locked while editing")
            << QStringList{"view", "edit", "type", "lock"} << false << true << "EDIT"
            << "" << false;
    }
    void stateMachine() {
        QFETCH(QStringList, steps);
        QFETCH(bool, editorOpen);
        QFETCH(bool, editorEnabled);
        QFETCH(QString, mode);
        QFETCH(QString, message);
        QFETCH(bool, written);
        TestApp test;
        Book book(test);
        book.add(Home);
        const QList<Stored> before = storedAddresses(test);
        for (const QString& step : steps) {
            if (step == "view")
                book.view(0);
            else if (step == "add")
                Ui::click(book.form, "cmdAddressesAdd");
            else if (step == "edit")
                Ui::click(book.form, "cmdEditAddress");
            else if (step == "cancel")
                Ui::click(book.form, "cmdAddress_Cancel");
            else if (step == "save")
                Ui::click(book.form, "cmdAddress_Save");
            else if (step == "type")
                Ui::type(book.form, "txtAddressTitle", QStringLiteral("Typed"));
            else if (step == "fill")
                book.fill({"Work", "Bob", "2 Side St", "Shelbyville", "IL", "", "62565", ""});
            else if (step == "enter")
                Ui::click(book.form, "Command4");
            else if (step == "lock") {
                book.form.Timer4_Timer();
                QVERIFY(book.section->detail->isHidden());
                Ui::type(book.form.frameLogin->txtLoginName, QStringLiteral("alice"));
                Ui::type(book.form.frameLogin->txtLoginPass, QStringLiteral("Secret1"));
                Ui::click(book.form.frameLogin->cmdLogin);
                Ui::click(book.form, "Command4");
            }
        }

        QCOMPARE(test.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QVERIFY(Ui::shown(book.form, "frameAddressMAin"));
        QVERIFY(book.section->isEnabled());
        QCOMPARE(book.editorOpen(), editorOpen);
        QCOMPARE(book.section->detail->isEnabled(), editorEnabled);
        for (const QString& control : ListControls) {
            QCOMPARE(Ui::shown(book.form, qPrintable(control)), !editorOpen);
            QVERIFY(Ui::find(book.form, qPrintable(control))->isEnabled());
        }
        QCOMPARE(book.mode(), mode);
        QCOMPARE(storedAddresses(test).size(), written && steps.contains("add") ? 2 : 1);
        if (!written)
            QVERIFY(storedAddresses(test) == before);
        if (editorOpen) {
            // The editor lies over the whole section, card included.
            QCOMPARE(book.section->detail->geometry(), book.section->rect());
            QCOMPARE(book.card(), EmptyCard);
            QWidget* top = book.form.childAt(
                book.section->mapTo(&book.form, book.section->lblAddressTo->geometry().center()));
            QVERIFY(book.section->detail->isAncestorOf(top) || top == book.section->detail);
        }
        if (written) {
            QCOMPARE(book.card(), EmptyCard);
            QCOMPARE(Ui::selectedRow(book.form, "List4"), -1);
            QCOMPARE(book.section->title(), QStringLiteral("Postal Addresses"));
        }
    }

    void viewFillsTheCardAndTheEditor() {
        TestApp test;
        Book book(test);
        book.add(Home);
        book.view(0);
        QCOMPARE(book.card(), QStringList({"Home", "Ann Smith", "1 Main St", "Springfield, IL",
                                           "USA", "62701"}));
        QCOMPARE(book.fields(), Home); // the comment is only in the editor, never on the card
        QVERIFY(!book.editorOpen());
        const QFont title = book.section->lblAddressTitle->font();
        QVERIFY(title.bold());
        QCOMPARE(title.pointSizeF(), 13.5);
        QCOMPARE(book.section->lblAddressTo->font().pointSizeF(), 12.0);
        QCOMPARE(book.section->lblAddressTo->palette().color(QPalette::WindowText),
                 QColor(0, 0, 255));
    }

    // City, state and country each Null or filled: the card line and the fields they show.
    void cardForNullAndFilledPlaces_data() {
        QTest::addColumn<bool>("city");
        QTest::addColumn<bool>("state");
        QTest::addColumn<bool>("country");
        QTest::addColumn<QString>("line");
        for (const bool country : {true, false}) {
            const char* c = country ? "country" : "no country";
            QTest::addRow("city, state, %s", c) << true << true << country << "Springfield, IL";
            QTest::addRow("state only, %s", c) << false << true << country << "IL";
            QTest::addRow("city only, %s", c) << true << false << country << "Springfield";
            QTest::addRow("neither, %s", c) << false << false << country << "";
        }
    }
    void cardForNullAndFilledPlaces() {
        QFETCH(bool, city);
        QFETCH(bool, state);
        QFETCH(bool, country);
        QFETCH(QString, line);
        TestApp test;
        Book book(test);
        book.add(Home);
        book.add({"Other", "Bob", "2 Side St", "Paris", "IDF", "France", "75001", "note"});
        test.execute(QStringLiteral("UPDATE tbl_D SET z_c = CASE WHEN ? THEN z_c END, z_n = "
                                    "CASE WHEN ? THEN z_n END, z_f = CASE WHEN ? THEN z_f END "
                                    "WHERE z_a = 'Home'"),
                     {city, state, country});
        book.view(1); // "Other" first, so that nothing of it may stay behind
        book.view(0);
        QCOMPARE(book.card(), QStringList({"Home", "Ann Smith", "1 Main St", line,
                                           country ? "USA" : "", "62701"}));
        const QStringList fields = book.fields();
        QCOMPARE(fields[3], city ? "Springfield" : "");
        QCOMPARE(fields[4], state ? "IL" : "");
        QCOMPARE(fields[5], country ? "USA" : "");
    }

    // A Null key column (or a Null field) shows that field empty, on the card and in the editor;
    // nothing of the address viewed before stays. Saving then fills every column again.
    void nullColumnsShowEmpty_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("label"); // -1: not on the card
        QTest::newRow("addressee key") << "z_k" << 1 << 1;
        QTest::newRow("street key") << "z_h" << 2 << 2;
        QTest::newRow("ZIP key") << "z_m" << 6 << 5;
        QTest::newRow("ZIP") << "z_e" << 6 << 5;
        QTest::newRow("comment key") << "z_i" << 7 << -1;
        QTest::newRow("description") << "z_a" << 0 << 0;
    }
    void nullColumnsShowEmpty() {
        QFETCH(QString, column);
        QFETCH(int, box);
        QFETCH(int, label);
        TestApp test;
        Book book(test);
        book.add({"B other", "Bob", "2 Side St", "Paris", "IDF", "France", "75001", "note"});
        book.add(Home);
        test.execute(QStringLiteral("UPDATE tbl_D SET %1 = NULL WHERE z_a = 'Home'").arg(column));
        book.form.Form_Activate();
        const int row = column == "z_a" ? 0 : 1; // a Null description sorts first
        book.view(1 - row);
        book.view(row);
        QStringList expected = Home;
        expected[box] = QString();
        QCOMPARE(book.fields(), expected);
        if (label >= 0)
            QCOMPARE(book.card()[label], QString());
        if (column == "z_a")
            return; // an entry without a description cannot be edited
        Ui::click(book.form, "cmdEditAddress");
        Ui::type(book.form, qPrintable(Boxes[box]), QStringLiteral("0"));
        Ui::click(book.form, "cmdAddress_Save");
        QCOMPARE(test.messages.texts(), QStringList{});
        const Stored saved = storedAddresses(test)[1];
        for (const QString& key : Keys)
            QCOMPARE(saved.columns[key].toByteArray().size(), 16);
        QCOMPARE(saved.clear.size(), 4);
    }

    // Every save writes all five keys anew and every encrypted field under its own new key.
    void everySaveReencryptsUnderFiveNewKeys() {
        TestApp test;
        Book book(test);
        book.add({"Home", "Ann", "1 Main St", "Springfield", "IL", "", "62701", ""});
        const Stored added = storedAddresses(test).first();
        QCOMPARE(added.columns["z_f"], QVariant(QString())); // an empty country is kept as such
        QVERIFY(!added.columns["z_f"].isNull());
        QCOMPARE(added.clear["z_d"], QString()); // an empty comment is encrypted all the same
        QVERIFY(!added.columns["z_d"].isNull());

        book.view(0);
        Ui::click(book.form, "cmdEditAddress");
        Ui::click(book.form, "cmdAddress_Save");
        const QList<Stored> after = storedAddresses(test);
        QCOMPARE(after.size(), 1);
        const Stored& saved = after.first();
        QSet<QByteArray> keys;
        for (const QString& key : Keys) {
            const QByteArray bytes = saved.columns[key].toByteArray();
            QCOMPARE(bytes.size(), 16);
            QVERIFY2(bytes != added.columns[key].toByteArray(), qPrintable(key));
            keys << bytes;
        }
        QCOMPARE(keys.size(), 5);
        QCOMPARE(saved.clear, added.clear);
        QCOMPARE(saved.clear["z_g"], QStringLiteral("Ann"));
        QCOMPARE(saved.clear["z_b"], QStringLiteral("1 Main St"));
        QCOMPARE(saved.clear["z_e"], QStringLiteral("62701"));
        for (const auto& [field, key] : Encrypted) {
            if (field != "z_d")
                QVERIFY2(saved.columns[field] != added.columns[field], qPrintable(field));
        }
        // Each field opens only under its own key column.
        QVERIFY(decrypt(saved.columns["z_g"].toString(), saved.columns["z_h"].toByteArray(),
                        test.app.codePage) != QStringLiteral("Ann"));
        for (const QString& column : Plain)
            QCOMPARE(saved.columns[column], added.columns[column]);
    }

    void requiredFieldsInTheirOrder_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("message");
        QTest::newRow("description") << 0 << "Please enter a title/description for the address.";
        QTest::newRow("addressee") << 1 << "Please enter an Addressee name.";
        QTest::newRow("street") << 2 << "Please enter a street address.";
        QTest::newRow("city") << 3 << "Please enter a city name.";
        QTest::newRow("state") << 4 << "Please enter a state or province name.";
        QTest::newRow("ZIP") << 6 << "Please enter a postal code.";
    }
    void requiredFieldsInTheirOrder() {
        QFETCH(int, box);
        QFETCH(QString, message);
        TestApp test;
        Book book(test);
        QStringList typed = Home;
        for (int i = box; i < 7; ++i) // this field and every later one empty: the first wins
            typed[i] = QString();
        book.add(typed);
        QCOMPARE(test.messages.texts(), QStringList{message});
        QVERIFY(storedAddresses(test).isEmpty());
        QVERIFY(book.editorOpen());
        QCOMPARE(book.fields(), typed);
        QCOMPARE(book.mode(), QStringLiteral("ADD"));
    }

    void blanksCountAsContent() {
        TestApp test;
        Book book(test);
        book.add({"   ", " ", " ", " ", " ", "", " ", ""});
        QCOMPARE(test.messages.texts(), QStringList{});
        QCOMPARE(Ui::lines(book.form, "List4"), QStringList{"   "});
        const Stored stored = storedAddresses(test).first();
        QCOMPARE(stored.columns["z_a"].toString(), QStringLiteral("   "));
        QCOMPARE(stored.clear["z_g"], QStringLiteral(" "));
    }

    void charactersOutsideTheCodePageAreRefused_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("name");
        QTest::newRow("addressee") << 1 << "addressee";
        QTest::newRow("street") << 2 << "street";
        QTest::newRow("ZIP") << 6 << "ZIP or postal code";
        QTest::newRow("comment") << 7 << "comment";
    }
    void charactersOutsideTheCodePageAreRefused() {
        QFETCH(int, box);
        QFETCH(QString, name);
        TestApp test;
        Book book(test);
        QStringList typed = Home;
        typed[box] = QStringLiteral("Łódź");
        book.add(typed);
        QCOMPARE(test.messages.texts(),
                 QStringList{QStringLiteral("The %1 contains the character \"Ł\", which cannot be "
                                            "stored with the code page windows-1252. Please use "
                                            "other characters.")
                                 .arg(name)});
        QVERIFY(storedAddresses(test).isEmpty());
        QCOMPARE(book.fields(), typed);
        QVERIFY(book.editorOpen());
    }

    void cancelChangesNothing() {
        TestApp test;
        Book book(test);
        book.add(Home);
        const QList<Stored> before = storedAddresses(test);

        Ui::click(book.form, "cmdAddressesAdd");
        book.fill({"New", "Bob", "x", "y", "z", "", "1", ""});
        Ui::click(book.form, "cmdAddress_Cancel");
        QCOMPARE(book.card(), EmptyCard);
        QCOMPARE(Ui::lines(book.form, "List4"), QStringList{"Home"});

        book.view(0);
        Ui::click(book.form, "cmdEditAddress");
        Ui::type(book.form, "txtAddressFName", QStringLiteral("Changed"));
        Ui::click(book.form, "cmdAddress_Cancel");
        QCOMPARE(book.card(), EmptyCard);
        QCOMPARE(book.fields()[1], QStringLiteral("Changed"));
        QVERIFY(storedAddresses(test) == before);
        QCOMPARE(test.messages.texts(), QStringList{});
    }

    // View A, Add, type B, Cancel, Edit: the editor holds A again, and Save keeps A.
    void editReadsTheSelectedAddressAgain() {
        TestApp test;
        Book book(test);
        book.add(Home);
        book.view(0);
        Ui::click(book.form, "cmdAddressesAdd");
        book.fill({"B", "Bob", "2 Side St", "Paris", "IDF", "France", "75001", "b"});
        Ui::click(book.form, "cmdAddress_Cancel");
        Ui::click(book.form, "cmdEditAddress");
        QCOMPARE(book.mode(), QStringLiteral("EDIT"));
        QCOMPARE(book.fields(), Home);
        Ui::click(book.form, "cmdAddress_Save");
        const QList<Stored> stored = storedAddresses(test);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].columns["z_a"].toString(), QStringLiteral("Home"));
        QCOMPARE(stored[0].clear["z_g"], QStringLiteral("Ann Smith"));
        QCOMPARE(stored[0].clear["z_d"], QStringLiteral("gate code 12"));
    }

    void sameDescriptionTwiceOpensEachItsOwn() {
        TestApp test;
        Book book(test);
        book.add({"Home", "Ann", "1 Main St", "Springfield", "IL", "", "62701", ""});
        book.add({"Home", "Bob", "2 Side St", "Springfield", "IL", "", "62702", ""});
        QCOMPARE(Ui::lines(book.form, "List4"), QStringList({"Home", "Home"}));
        const QStringList ids = Ui::lines(book.form, "List4support");
        QSet<QString> seen;
        for (int row : {0, 1}) {
            book.view(row);
            seen << book.fields()[1];
            QCOMPARE(book.section->selectedAddressId().value_or(-1), ids[row].toLongLong());
        }
        QCOMPARE(seen, QSet<QString>({"Ann", "Bob"}));

        Ui::click(book.form, "cmdEditAddress"); // row 1 is selected
        const QString was = book.fields()[1];
        Ui::type(book.form, "txtAddressFName", QStringLiteral("Carl"));
        Ui::click(book.form, "cmdAddress_Save");
        for (const Stored& s : storedAddresses(test)) {
            const bool edited = s.id == ids[1].toLongLong();
            const QString other = was == "Ann" ? "Bob" : "Ann";
            QCOMPARE(s.clear["z_g"], edited ? QStringLiteral("Carl") : other);
        }
    }

    // The address was deleted meanwhile: Save says so and keeps the editor with what was typed.
    void saveWithNoAddressToWriteKeepsTheEditor() {
        TestApp test;
        Book book(test);
        book.add(Home);
        book.view(0);
        Ui::click(book.form, "cmdEditAddress");
        test.execute(QStringLiteral("DELETE FROM tbl_D"));
        Ui::type(book.form, "txtAddressStreet", QStringLiteral("3 New St"));
        Ui::click(book.form, "cmdAddress_Save");
        QCOMPARE(test.messages.texts().size(), 1);
        QVERIFY(test.messages.texts().first().startsWith("There is no entry to save this to"));
        QVERIFY(storedAddresses(test).isEmpty());
        QVERIFY(book.editorOpen());
        QCOMPARE(book.fields()[2], QStringLiteral("3 New St"));
    }

    void refusedWriteKeepsWhatWasTyped() {
        TestApp test;
        Book book(test);
        book.add(Home);
        test.app.dbConnection.execute(QStringLiteral("PRAGMA query_only = 1"));
        const QStringList typed = {"Work", "Bob", "2 Side St", "Paris", "IDF", "", "75001", ""};
        book.add(typed);
        QCOMPARE(test.messages.texts().size(), 1);
        QVERIFY(test.messages.texts().first().contains("attempt to write a readonly database"));
        QVERIFY(book.editorOpen());
        QCOMPARE(book.fields(), typed);
        QCOMPARE(book.mode(), QStringLiteral("ADD"));
        QCOMPARE(storedAddresses(test).size(), 1);
    }

    void deleteAsksWithBookNumberFour() {
        TestApp test;
        Book book(test);
        book.add(Home);
        book.add({"Work", "Bob", "2 Side St", "Paris", "IDF", "", "75001", ""});
        Ui::click(book.form, "cmdAddressDelete");
        QCOMPARE(test.messages.texts(), QStringList{"Please select an entry from the list."});
        QVERIFY(!book.form.form3->isVisible());

        book.view(1);
        Ui::click(book.form, "cmdAddressDelete");
        Form3& dialog = *book.form.form3;
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.lblList_id->text(), QStringLiteral("4"));
        QCOMPARE(dialog.lblMessage->text(),
                 QStringLiteral("Are you sure you want to delete Work ?"));
        Ui::click(dialog.cmdYES);
        QTRY_COMPARE(Ui::lines(book.form, "List4"), QStringList{"Home"});
        QCOMPARE(storedAddresses(test).size(), 1);
        QCOMPARE(book.card(), EmptyCard);
    }

    // Printing is not wired yet: the buttons are there and a press changes nothing. What it
    // will need, the selected address read and decrypted, is at hand.
    void printButtonsAndWhatPrintingReads() {
        TestApp test;
        Book book(test);
        book.add(Home);
        QCOMPARE(Ui::find<QPushButton>(book.form, "cmdPrintLabels")->text(), "Print Label");
        QCOMPARE(Ui::find<QPushButton>(book.form, "cmdPrintEnvelope")->text(), "Print Envelope");
        QVERIFY(!book.section->selectedAddressId());
        book.view(0);
        const QList<Stored> before = storedAddresses(test);
        Ui::click(book.form, "cmdPrintLabels");
        Ui::click(book.form, "cmdPrintEnvelope");
        QCOMPARE(test.messages.texts(), QStringList{});
        QVERIFY(storedAddresses(test) == before);
        QCOMPARE(book.card()[1], QStringLiteral("Ann Smith"));

        const auto id = book.section->selectedAddressId();
        QCOMPARE(id.value_or(-1), before.first().id);
        const auto address = book.section->readAddress(*id);
        QVERIFY(address);
        QCOMPARE(address->text("z_g"), QStringLiteral("Ann Smith"));
        QCOMPARE(address->text("z_e"), QStringLiteral("62701"));
    }

    void typingRestartsTheInactivityCount() {
        TestApp test;
        Book book(test);
        Ui::click(book.form, "cmdAddressesAdd");
        for (const QString& box : Boxes) {
            book.form.Timer4->stop();
            Ui::type(book.form, qPrintable(box), QStringLiteral("x"));
            QVERIFY2(book.form.Timer4->isActive(), qPrintable(box));
        }
    }
};

QTEST_MAIN(TestAddress)
#include "tst_address.moc"
