/*
 * Drives the address form from adding or viewing an entry to Save or Cancel, then reads the table
 * back and compares rows, messages and boxes. The tests build their own TestApp with a Book on it
 * and count on finding no address there. Book fills the boxes from a list of eight texts and
 * presses the buttons; storedAddresses() returns the raw columns next to the decrypted texts. A
 * _data function supplies the rows for the test of the same name, which runs once per row.
 */
#include "AddressFixture.h"

using namespace AddressTest;

// Saving an address: the checks, what is stored and under which keys, and what a refused or
// cancelled save leaves.
class TestAddressSave : public QObject {
    Q_OBJECT

  private slots:
    // Every save writes all five keys anew and every encrypted field under its own new key.
    void everySaveReencryptsUnderFiveNewKeys() {
        TestApp test;
        Book book(test);
        // Counted from 0, entry 5 (the country) and entry 7 (the comment) are empty, so the checks
        // below cover an empty text in a plain column and in an encrypted one.
        book.add({"Home", "Ann", "1 Main St", "Springfield", "IL", "", "62701", ""});
        const Stored added = storedAddresses(test).first();
        QCOMPARE(added.columns["z_f"], QVariant(QString())); // an empty country is kept as such
        QVERIFY(!added.columns["z_f"].isNull());
        QCOMPARE(added.clear["z_d"], QString()); // an empty comment is encrypted all the same
        QVERIFY(!added.columns["z_d"].isNull());

        // View, Edit and Save with nothing typed: a difference between the two states can then
        // come from the save alone, and the clear texts have to match.
        book.view(0);
        Ui::click(book.form, "cmdEditAddress");
        Ui::click(book.form, "cmdAddress_Save");
        const QList<Stored> after = storedAddresses(test);
        QCOMPARE(after.size(), 1);
        const Stored& saved = after.first();
        // A set drops duplicates, so five entries after the loop mean that no two fields share a
        // key.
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
        // New keys must show in the stored text as well. z_d is left out because its clear text is
        // empty, and nothing here requires two encryptions of an empty text to differ.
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

    // The box is the position in the typed list. 5 and 7 have no row because the country and the
    // comment may stay empty.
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
        // Box 3, for example, empties entries 3 to 6, so city, state and ZIP are all missing and
        // the city's message alone may appear.
        for (int i = box; i < 7; ++i) // this field and every later one empty: the first wins
            typed[i] = QString();
        book.add(typed);
        QCOMPARE(test.messages.texts(), QStringList{message});
        QVERIFY(storedAddresses(test).isEmpty());
        QVERIFY(book.editorOpen());
        QCOMPARE(book.fields(), typed);
        QCOMPARE(book.mode(), QStringLiteral("ADD"));
    }

    // The required checks ask for at least one character and do not trim, so a single blank passes
    // and is stored.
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
        // The ó is in the code page, so the message lists just Ł and ź, in the order in which they
        // occur.
        typed[box] = QStringLiteral("Łódź");
        book.add(typed);
        QCOMPARE(test.messages.texts(),
                 QStringList{QStringLiteral("These characters cannot be stored in an encrypted "
                                            "field: Ł ź\n\nPlease replace them in the %1.")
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

        // Cancelling Edit empties the card, yet the box keeps the changed name, so the boxes are
        // no evidence of what is stored.
        book.view(0);
        Ui::click(book.form, "cmdEditAddress");
        Ui::type(book.form, "txtAddressFName", QStringLiteral("Changed"));
        Ui::click(book.form, "cmdAddress_Cancel");
        QCOMPARE(book.card(), EmptyCard);
        QCOMPARE(book.fields()[1], QStringLiteral("Changed"));
        // The comparison covers the key columns too. A save that wrote the same texts back would
        // bring new keys and so fail here.
        QVERIFY(storedAddresses(test) == before);
        QCOMPARE(test.messages.texts(), QStringList{});
    }

    // The address was deleted meanwhile: Save says so and keeps the editor with what was typed.
    void saveWithNoAddressToWriteKeepsTheEditor() {
        TestApp test;
        Book book(test);
        book.add(Home);
        book.view(0);
        Ui::click(book.form, "cmdEditAddress");
        // The row goes away behind the open editor. Saving must not turn into an insert, which the
        // empty table below confirms.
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
};

QTEST_MAIN(TestAddressSave)
#include "tst_address_save.moc"
