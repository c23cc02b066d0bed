/*
 * Tests the book and account stores against real data files made in temporary folders, along with
 * the check a record goes through before it is stored. Most tests build a DataFileFixture, take a
 * store from it, write records and compare what the store reads back with the written values or
 * with the raw columns of a Recordset. Encrypted columns are also decrypted straight through
 * OpenSSL, so a mistake made alike in the store's encryption and decryption would still show. The
 * relist tests take a list, write to the store, and hold the edited list against a freshly read
 * one.
 */
#include "cipher/CodePage.h"
#include "data/books/AccountStore.h"
#include "data/books/BookStore.h"
#include "data/books/RecordCheck.h"
#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"

#include <QTemporaryDir>
#include <QTest>
#include <openssl/blowfish.h>

namespace {

// Shared by the stores and opensslDecrypt: stored text turns back into the bytes the cipher made
// only through the same code page.
const CodePage Cp1252 = CodePage::windows1252();

// The stored form decrypted with OpenSSL's Blowfish, block by block without chaining, and the
// padding stripped as the field cipher pads: the last byte, when 1 to 8, counts the pad bytes.
QString opensslDecrypt(const QString& stored, const QByteArray& key) {
    BF_KEY schedule;
    BF_set_key(&schedule, int(key.size()), reinterpret_cast<const unsigned char*>(key.data()));
    QByteArray bytes = Cp1252.toBytes(stored);
    // Blowfish works on 8-byte blocks, so with a partial block at the end the loop below would
    // write past the array. The marker text makes the caller's comparison fail with a readable
    // message.
    if (bytes.size() % 8 != 0)
        return QStringLiteral("<not whole blocks>");
    for (qsizetype i = 0; i < bytes.size(); i += 8) {
        auto* block = reinterpret_cast<unsigned char*>(bytes.data() + i);
        BF_ecb_encrypt(block, block, &schedule, BF_DECRYPT);
    }
    // An empty array has no last byte to look at. For "555" the last byte is 5, and chopping 5 of
    // the 8 bytes leaves the three characters; an empty text is 8 pad bytes, and all of them go.
    const int pad = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes.back());
    if (pad >= 1 && pad <= 8)
        bytes.chop(pad);
    return Cp1252.toText(bytes);
}

// A fresh data file in a folder of its own, with an open connection. Members are destroyed in
// reverse order, so db goes before dir deletes the folder. Stores made here keep a pointer to the
// fixture in their key maker and must not outlive it.
struct DataFileFixture {
    QTemporaryDir dir;
    DbConnection db;
    // Counts across all stores of one fixture, so no two keys it hands out are alike.
    int keysMade = 0;

    DataFileFixture() {
        const QString path = dir.filePath(QStringLiteral("cfdb.mdb"));
        DataFile::make(path, QStringLiteral("pw"));
        db.open(path, QStringLiteral("pw"));
    }
    BookStore store(const BookDescriptor& book) {
        // The first key is "Key001abcdefghij": 3 letters, 3 digits and 10 letters make the 16
        // characters that the tests expect in a key column. From the 1000th key on it would be 17.
        return BookStore(db, book, Cp1252, [this] {
            return QStringLiteral("Key%1abcdefghij").arg(++keysMade, 3, 10, QChar(u'0'));
        });
    }
};

// A value for every field: quotes, semicolons and letters beyond ASCII, each field its own.
BookRecord sampleRecord(const BookDescriptor& book) {
    // The quotes and the "--" would break or cut short an SQL statement that had the value pasted
    // into it, and é takes a byte above 127 in the code page.
    BookRecord record;
    for (const FieldDescriptor& field : book.fields)
        record.set(field.column, QStringLiteral("%1 'x'; \"--\" é%2").arg(field.name).arg(7));
    return record;
}

// A record whose list columns hold the parts of the value split at '|', its other fields "x".
BookRecord listedRecord(const BookDescriptor& book, const QString& value) {
    BookRecord record;
    for (const FieldDescriptor& field : book.fields)
        record.set(field.column, QStringLiteral("x"));
    // "Smith|John" puts Smith in the first list column and John in the second, replacing the "x"
    // set above. The value must not have more parts than the book has list columns, since at()
    // does not allow an index past the end.
    const QStringList parts = value.split(u'|');
    for (qsizetype i = 0; i < parts.size(); ++i)
        record.set(book.lineColumns.at(i), parts.at(i));
    return record;
}

// Gives each line as "apple #1". With the id in the text, two rows that read alike still compare
// as different.
QStringList shown(const BookLines& lines) {
    QStringList shown;
    for (qsizetype row = 0; row < lines.size(); ++row)
        shown << QStringLiteral("%1 #%2").arg(lines.line(row)).arg(lines.id(row));
    return shown;
}

// Writes through the store: "+value" adds a record, "=id value" changes one, "-id" deletes one.
void write(BookStore& store, const QString& step) {
    // For "=1 Smith|Zed" the rest is "1 Smith|Zed": the part before the first space is the id, and
    // everything after it is the value, further spaces included. The result of update is dropped
    // on purpose of the step "=99 Gone", which names no row.
    const BookDescriptor& book = store.descriptor();
    const QString rest = step.mid(1);
    if (step.startsWith(u'+'))
        store.insert(listedRecord(book, rest));
    else if (step.startsWith(u'='))
        store.update(rest.section(u' ', 0, 0).toLongLong(),
                     listedRecord(book, rest.section(u' ', 1)));
    else
        store.remove(rest.toLongLong());
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Tests that need a data file make their own fixture, so none depends on
// rows left by another.
class TestStores : public QObject {
    Q_OBJECT

  private slots:
    void everyBook_data() {
        QTest::addColumn<int>("number");
        for (const BookDescriptor* book : Books::all())
            QTest::newRow(qPrintable(book->table)) << book->number;
    }

    // Written, read back, listed; each encrypted field decrypts under its own key column with
    // an independent Blowfish; a second save writes fresh keys for the same values.
    void everyBook() {
        QFETCH(int, number);
        const BookDescriptor& book = *Books::byNumber(number);
        DataFileFixture f;
        BookStore store = f.store(book);
        const BookRecord written = sampleRecord(book);
        const qint64 id = store.insert(written);

        const auto read = store.read(id);
        QVERIFY(read);
        QVERIFY(read->unreadable.isEmpty());
        for (const FieldDescriptor& field : book.fields)
            QCOMPARE(read->text(field.column), written.text(field.column));

        // Reads the table directly, past the store, to see the columns as they are stored. The
        // file is new, so the row just inserted is the only one.
        Recordset row(f.db, QStringLiteral("SELECT * FROM %1").arg(book.table));
        // Kept until after the update below, where none of these keys may turn up again.
        QByteArrayList keys;
        for (const FieldDescriptor& field : book.fields) {
            if (!field.encrypted()) {
                QCOMPARE(row.text(field.column), written.text(field.column));
                continue;
            }
            const QByteArray key = row.bytes(field.keyColumn);
            QCOMPARE(key.size(), 16);
            QCOMPARE(opensslDecrypt(row.text(field.column), key), written.text(field.column));
            keys << key;
        }
        // These columns belong to no field checked above, yet an insert must fill them with 16
        // bytes as well.
        for (const QString& spare : book.spareKeyColumns)
            QCOMPARE(row.bytes(spare).size(), 16);

        const BookLines lines = store.list();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.id(0), id);
        // The expected line is built from the written values, in the order of lineColumns, so it
        // does not lean on the store's own reading.
        QStringList parts;
        for (const QString& column : book.lineColumns)
            parts << written.text(column);
        QCOMPARE(lines.line(0), parts.join(book.lineSeparator));

        // Saves the very same values, so that any difference in the key columns can come only from
        // the save itself.
        QVERIFY(store.update(id, written));
        Recordset again(f.db, QStringLiteral("SELECT * FROM %1").arg(book.table));
        for (const FieldDescriptor& field : book.fields) {
            // Looks among the old keys of all fields, so a key moved from one field to another
            // fails too.
            if (field.encrypted())
                QVERIFY(!keys.contains(again.bytes(field.keyColumn)));
        }
        QCOMPARE(store.read(id)->values, read->values);
    }

    void emptyEncryptedFieldIsOneBlockAndNullPlainFieldStaysNull() {
        DataFileFixture f;
        BookStore phones = f.store(Books::phones());
        BookRecord record;
        record.set("z_a", QStringLiteral("Home"));
        record.set("z_b", QStringLiteral("555"));
        // A null QString is stored as empty text, not as Null; Null is written with std::nullopt,
        // as for z_Suffix below.
        record.set("z_d", QString());
        const qint64 id = phones.insert(record);
        Recordset row(f.db, QStringLiteral("SELECT * FROM tbl_B"));
        // Padding adds 1 to 8 bytes, so a text of length 0 becomes 8 pad bytes, one whole block,
        // stored as 8 characters.
        QCOMPARE(row.text("z_d").size(), 8);
        QCOMPARE(opensslDecrypt(row.text("z_d"), row.bytes("z_f")), QString());

        BookStore cards = f.store(Books::businessCards());
        BookRecord card;
        card.set("z_FName", QStringLiteral("John"));
        card.set("z_LName", QStringLiteral("Smith"));
        card.set("z_Suffix", std::nullopt);
        const qint64 cardId = cards.insert(card);
        QVERIFY(cards.read(cardId)->isNull("z_Suffix"));
        // The phone record must still be readable after a second store has written to another
        // table over the same connection.
        QVERIFY(phones.read(id));
    }

    void missingRowsAndDeletion() {
        DataFileFixture f;
        BookStore store = f.store(Books::passwords());
        const qint64 first = store.insert(sampleRecord(Books::passwords()));
        const qint64 second = store.insert(sampleRecord(Books::passwords()));
        // Only two rows exist, so an id 100 above the second belongs to none. Reading it gives
        // nothing, and updating it returns false instead of adding a row.
        QVERIFY(!store.read(second + 100));
        QVERIFY(!store.update(second + 100, sampleRecord(Books::passwords())));
        store.remove(first);
        QVERIFY(!store.read(first));
        QVERIFY(store.read(second));
    }

    // A Null key reads as an absent field; a key the cipher refuses or a stored text outside the
    // code page names the field as unreadable.
    void unreadableFields() {
        DataFileFixture f;
        BookStore store = f.store(Books::passwords());
        const qint64 id = store.insert(sampleRecord(Books::passwords()));
        // z_f holds the key of z_a and z_e the key of z_b, so one statement sets up both cases.
        // Blowfish takes keys of up to 56 bytes, far fewer than the 1000 given here.
        f.db.execute(QStringLiteral("UPDATE tbl_A SET z_f = NULL, z_e = ?"),
                     {QByteArray(1000, 'k')});
        auto read = store.read(id);
        QVERIFY(read->isNull("z_a"));
        // Unreadable fields are listed by their name, not their column, and the user name with the
        // Null key is not among them.
        QCOMPARE(read->unreadable, QStringList{"password"});

        // z_f is still Null here, so this makes the password absent and takes it off the
        // unreadable list. Run after the next statement, it would give the password a 16-byte key
        // instead.
        f.db.execute(QStringLiteral("UPDATE tbl_A SET z_e = z_f"));
        // The text is 8 characters long, a whole block, and the key has the usual 16 bytes, which
        // leaves ł as the only reason for the field to be unreadable.
        f.db.execute(QStringLiteral("UPDATE tbl_A SET z_f = ?, z_a = ?"),
                     {QByteArray(16, 'k'), QStringLiteral("ab\u0142cdefg")});
        read = store.read(id);
        QCOMPARE(read->unreadable, QStringList{"user name"});
    }

    // The rules before a record is stored: the required fields in their order, then every
    // character that the code page cannot hold in the first encrypted field that has one.
    void recordCheckNamesTheFieldAndEveryCharacter_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("kind"); // -1: no fault
        QTest::addColumn<QStringList>("characters");
        // The kind travels as an int so that -1 can stand for a record without a fault.
        const int missing = int(RecordCheck::Fault::Kind::Missing);
        const int unencodable = int(RecordCheck::Fault::Kind::Unencodable);
        // Both é and € have a byte in Windows-1252, so letters beyond ASCII are not a fault in
        // themselves.
        QTest::newRow("all filled") << "Bank"
                                    << "ann"
                                    << "Café €5"
                                    << "" << -1 << QStringList{};
        QTest::newRow("a plain field holds any character") << "ł title stays plain"
                                                           << "ann"
                                                           << "pw"
                                                           << "" << -1 << QStringList{};
        QTest::newRow("no title") << ""
                                  << "ann"
                                  << "pw"
                                  << "z_c" << missing << QStringList{};
        QTest::newRow("the first missing in order") << "Bank"
                                                    << ""
                                                    << ""
                                                    << "z_a" << missing << QStringList{};
        // The user name has a character that cannot be stored and comes before the password, yet
        // the empty password is reported: all required fields are looked at before any character
        // is.
        QTest::newRow("missing before unencodable") << "Bank"
                                                    << "ł"
                                                    << ""
                                                    << "z_b" << missing << QStringList{};
        QTest::newRow("one character") << "Bank"
                                       << "ann"
                                       << "pass\u017c"
                                       << "z_b" << unencodable << QStringList{"\u017c"};
        // ó is left out because the code page has it, and the second "Łódź" adds nothing to the
        // list.
        QTest::newRow("every character once, in order")
            << "Bank"
            << "Łódź Łódź ż"
            << "pw"
            << "z_a" << unencodable << QStringList{"Ł", "ź", "ż"};
        QTest::newRow("the first field in order") << "Bank"
                                                  << "ł"
                                                  << "ż"
                                                  << "z_a" << unencodable << QStringList{"ł"};
        // The emoji takes two QChars, a surrogate pair. It must come back as one string of both,
        // and once although it occurs twice.
        QTest::newRow("beyond U+FFFF kept whole") << "Bank"
                                                  << "ann"
                                                  << "pw😀x😀"
                                                  << "z_b" << unencodable << QStringList{"😀"};
        // Half a pair with an ordinary letter after it: the half is reported alone, without
        // swallowing the x.
        QTest::newRow("a lone surrogate") << "Bank"
                                          << "ann" << QString(QChar(0xD800)) + u'x' << "z_b"
                                          << unencodable << QStringList{QString(QChar(0xD800))};
    }
    void recordCheckNamesTheFieldAndEveryCharacter() {
        QFETCH(QString, title);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, column);
        QFETCH(int, kind);
        QFETCH(QStringList, characters);
        BookRecord record;
        record.set("z_c", title);
        record.set("z_a", user);
        record.set("z_b", password);
        // Left empty in every row, including those that expect no fault, so this field is not a
        // required one.
        record.set("z_d", QString());
        const auto fault = RecordCheck::check(Books::passwords(), record, Cp1252);
        // Compared first: when no fault was expected and none was found, there is no field or
        // character list left to look at.
        QCOMPARE(fault.has_value(), kind >= 0);
        if (!fault)
            return;
        QCOMPARE(fault->field->column, column);
        QCOMPARE(int(fault->kind), kind);
        QCOMPARE(fault->characters, characters);
    }

    // Letter case and accents are ignored for every letter; accents then decide between
    // otherwise equal lines.
    void listOrderIgnoresCaseAndAccents() {
        DataFileFixture f;
        BookStore store = f.store(Books::notes());
        // élan goes in before Elan and zoë before ZOE, the reverse of the expected order, so
        // neither pair can come out right merely by keeping the order of insertion.
        for (const char* title : {"Zebra", "élan", "apple", "Éclair", "Elan", "zoë", "ZOE"}) {
            BookRecord record;
            record.set("z_Title", QString::fromUtf8(title));
            record.set("z_Note", QStringLiteral("n"));
            store.insert(record);
        }
        const BookLines lines = store.list();
        QStringList order;
        for (qsizetype i = 0; i < lines.size(); ++i)
            order << lines.line(i);
        QCOMPARE(order, QStringList({"apple", "Éclair", "Elan", "élan", "Zebra", "ZOE", "zoë"}));
    }

    void businessCardLineWithNullNames() {
        DataFileFixture f;
        // Written with plain SQL to put Null straight into the name columns. In the line a Null
        // counts as empty text and the separator stays; in the order it comes before any name.
        f.db.execute(QStringLiteral("INSERT INTO tblBusinessCards (z_FName, z_LName) VALUES "
                                    "('John', 'Smith'), (NULL, 'adams'), ('Cher', NULL)"));
        const BookLines lines = f.store(Books::businessCards()).list();
        QCOMPARE(lines.line(0), QStringLiteral(" , Cher"));
        QCOMPARE(lines.line(1), QStringLiteral("adams , "));
        QCOMPARE(lines.line(2), QStringLiteral("Smith , John"));
    }

    void relistGivesWhatAReadingGives_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("writes");
        const int notes = Books::notes().number;
        const int cards = Books::businessCards().number;
        // Ids 1 to 6 in the notes: apple, Bank, bank, Cafe, café, Zoo.
        QTest::newRow("added between") << notes << QStringList{"+Banana"};
        QTest::newRow("added first and last") << notes << QStringList{"+aardvark", "+zzz"};
        QTest::newRow("added alike in all but case") << notes << QStringList{"+BANK"};
        QTest::newRow("changed to sort elsewhere") << notes << QStringList{"=1 Zulu"};
        // Row 1 joins the tie of Bank (2) and bank (3) with an id below both; in the next case row
        // 6 joins it with an id above both.
        QTest::newRow("changed to sort alike, with a lower id") << notes << QStringList{"=1 BANK"};
        QTest::newRow("changed to sort alike, with a higher id") << notes << QStringList{"=6 bANK"};
        QTest::newRow("changed in accents only") << notes << QStringList{"=4 Café"};
        QTest::newRow("deleted") << notes << QStringList{"-3"};
        QTest::newRow("several rows at once")
            << notes << QStringList{"+Bazaar", "=2 Yacht", "-5", "=6 Able"};
        // Row 2 is written twice but can only be read back as "Able", so its place must follow
        // from that last text.
        QTest::newRow("one row written twice") << notes << QStringList{"=2 Yacht", "=2 Able"};
        // The new row gets id 7 and is gone again before the relist: an id among those written
        // that is neither in the old lines nor in the table.
        QTest::newRow("added and deleted") << notes << QStringList{"+Bazaar", "-7"};
        // An SQLite table without AUTOINCREMENT gives the new row the freed id 6, which then
        // stands for one row removed and another added.
        QTest::newRow("the last row deleted and one added") << notes << QStringList{"-6", "+Bay"};
        QTest::newRow("a changed row that no longer exists") << notes << QStringList{"=99 Gone"};
        QTest::newRow("every row deleted")
            << notes << QStringList{"-1", "-2", "-3", "-4", "-5", "-6"};
        // The first names are in the line but not in the order: last names alike keep the order
        // of their ids.
        QTest::newRow("cards: a last name alike") << cards << QStringList{"+smith|Adam"};
        // The text of the line changes while its place does not, so comparing sort values alone
        // would miss it.
        QTest::newRow("cards: a first name changed") << cards << QStringList{"=1 Smith|Zed"};
        QTest::newRow("cards: a last name changed") << cards << QStringList{"=2 Adams|Eve"};
    }

    // Lines edited where only the rows written since may have changed are the lines a reading
    // gives now; and the edits, made one by one on the lines before, give them too.
    void relistGivesWhatAReadingGives() {
        QFETCH(int, number);
        QFETCH(QStringList, writes);
        const BookDescriptor& book = *Books::byNumber(number);
        DataFileFixture f;
        BookStore store = f.store(book);
        // Compares addresses, so byNumber must return the very object that Books::notes() refers
        // to. Otherwise the two-part card values would be put into a book with one list column.
        const QStringList first = &book == &Books::notes()
                                      ? QStringList{"apple", "Bank", "bank", "Cafe", "café", "Zoo"}
                                      : QStringList{"Smith|John", "smith|Jane", "Brown|Al"};
        for (const QString& value : first)
            store.insert(listedRecord(book, value));
        BookLines lines = store.list();
        // Taken right after the list with no write between, so that the writes counted from here
        // are exactly those the lines lack.
        const qint64 writesBefore = store.writes();
        for (const QString& step : writes)
            write(store, step);

        // Copied before relist, which changes lines in place; the edits are replayed on this copy.
        QStringList edited = shown(lines);
        const std::optional<QList<qint64>> ids = store.writtenSince(writesBefore);
        QVERIFY(ids);
        const auto edits = store.relist(lines, *ids);
        QVERIFY(edits);
        const QStringList read = shown(store.list());
        QCOMPARE(shown(lines), read);
        // Each edit's row counts in the list as the edits before it left it, so they must be
        // replayed in order. For "=1 Zulu", with the removal first, row 0 goes, and Zulu enters at
        // row 5, after the five lines left.
        for (const BookLines::Edit& edit : *edits) {
            const QString suffix = QStringLiteral(" #%1").arg(edit.id);
            if (edit.kind == BookLines::Edit::Remove) {
                // Checks that the row about to go is the one the edit names. The space in the
                // suffix keeps " #1" from matching a line that ends in " #11".
                QVERIFY(edited.at(edit.row).endsWith(suffix));
                edited.removeAt(edit.row);
            } else {
                // An insertion carries no text here, so it is taken from the fresh reading. Lines
                // and reading were just found equal, so a row number in one holds in the other.
                edited.insert(edit.row, read.at(lines.rowOf(edit.id)));
            }
        }
        QCOMPARE(edited, read);
    }

    // A row whose sort value is not text cannot be placed without reading the list: neither a
    // row written so nor one met on the way to the place of another.
    void relistLeavesSortValuesThatAreNotTextToAReading() {
        DataFileFixture f;
        BookStore store = f.store(Books::notes());
        store.insert(listedRecord(Books::notes(), QStringLiteral("apple")));
        BookRecord untitled = listedRecord(Books::notes(), QString());
        untitled.set(QStringLiteral("z_Title"), std::nullopt);
        const qint64 nullTitle = store.insert(untitled);
        BookLines lines = store.list();
        QVERIFY(!store.relist(lines, {nullTitle}));

        // Read again so that the second check starts from a full list, whatever the refused relist
        // did to the first.
        lines = store.list();
        // Halving from [untitled, apple] looks at apple, then at the untitled row.
        const qint64 added = store.insert(listedRecord(Books::notes(), QStringLiteral("aardvark")));
        // The title must sort before apple: one that sorts after it would find its place without
        // ever meeting the untitled row.
        QVERIFY(!store.relist(lines, {added}));
    }

    void loginMatchesNameWithoutCaseAndPasswordExactly_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("matches");
        QTest::newRow("exact") << "zoë"
                               << "Secret1" << true;
        // Matching Ë with ë takes case folding beyond ASCII, which SQLite's built-in NOCASE does
        // not do.
        QTest::newRow("name in other case") << "ZOË"
                                            << "Secret1" << true;
        QTest::newRow("password in other case") << "zoë"
                                                << "secret1" << false;
    }
    void loginMatchesNameWithoutCaseAndPasswordExactly() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, matches);
        DataFileFixture f;
        // One fixed 16-character key is enough, since the test adds a single account and compares
        // no keys.
        AccountStore accounts(f.db, Cp1252, [] { return QStringLiteral("0123456789abcdef"); });
        accounts.addAccount(QStringLiteral("zoë"), QStringLiteral("Secret1"),
                            QStringLiteral("z@example.org"));
        QCOMPARE(accounts.passwordMatches(name, password), matches);
    }

    void loginWithAnotherNameFails() {
        DataFileFixture f;
        AccountStore accounts(f.db, Cp1252, [] { return QStringLiteral("0123456789abcdef"); });
        accounts.addAccount(QStringLiteral("zoë"), QStringLiteral("Secret1"), QString());
        // Accents count in a user name, though the order of a list ignores them at first. A name
        // without an account throws instead of returning false, so callers must expect both
        // outcomes.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 accounts.passwordMatches(QStringLiteral("zoe"), "Secret1"));
    }
};

// Runs the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestStores)
#include "tst_stores.moc"
