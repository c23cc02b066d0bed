/*
 * Exports the records of four contact books from one vault to a vCard file, imports that file into
 * a second, empty vault and compares the two sides as sorted text. The literal lists serve both as
 * the input and as the expected result, so a loss in either direction shows up as a differing
 * summary. A second test pins down the rules for the target: the export refuses the vault's own
 * data file, gives the new file to its owner alone and writes an exact sequence of bytes.
 */
#include "data/transfer/ContactVault.h"

#include <QTest>

using namespace ContactVault;

// The four books out to a vCard file and back into empty books.
class TestContactExport : public QObject {
    Q_OBJECT

  private slots:
    void roundTripOverTheFourBooks();
    void exportIsOwnerOnlyAndNeverOverTheDataFile();
};

void TestContactExport::roundTripOverTheFourBooks() {
    Vault vault;
    // 31 characters times 120 make 3720. The commas, semicolons and backslashes need escaping in
    // vCard text, and the length is far beyond the 75 at which vCard lines are folded.
    const QString longText = QStringLiteral("Lorem, ipsum; dolor \\ sit amet ").repeated(120);
    // z_a joins a name and a label in parentheses. The two Ada records differ in case and label
    // and must still become one contact; the Pizza name has parentheses of its own before the
    // label.
    const QList<BookRecord> phones{
        record({{"z_a", QStringLiteral("Ada Lovelace (mobile)")},
                {"z_b", QStringLiteral("+44 20 7946 0001")},
                {"z_d", QStringLiteral("Calls after six,\nnot before; ok?")}}),
        record({{"z_a", QStringLiteral("ada lovelace (work fax)")},
                {"z_b", QStringLiteral("+44 20 7946 0002")},
                {"z_d", QString()}}),
        record({{"z_a", QStringLiteral("Иван Петров (summer house)")},
                {"z_b", QStringLiteral("+7 495 000")},
                {"z_d", QStringLiteral("Café – €5")}}),
        record({{"z_a", QStringLiteral("Pizza (the good one) (home)")},
                {"z_b", QStringLiteral("555")},
                {"z_d", longText}}),
        record({{"z_a", QStringLiteral("x").repeated(400)},
                {"z_b", QStringLiteral("1")},
                {"z_d", QString()}}),
    };
    const QList<BookRecord> emails{
        record({{"z_a", QStringLiteral("  ADA LOVELACE ")},
                {"z_b", QStringLiteral("ada@example.org")},
                {"z_d", QStringLiteral("Calls after six,\nnot before; ok?")}}),
        record({{"z_a", QStringLiteral("山田 太郎")},
                {"z_b", QStringLiteral("taro@example.jp")},
                {"z_d", QStringLiteral("line one\nline two")}}),
    };
    // Text outside the Western code page stands in z_a, z_c, z_n and z_f. The addressee z_g stays
    // Latin, because the import leaves out an address whose addressee the code page cannot hold.
    const QList<BookRecord> addresses{
        record({{"z_a", QStringLiteral("Ada Lovelace (home)")},
                {"z_g", QStringLiteral("Lady Byron")},
                {"z_b", QStringLiteral("12 St. James's Square, Flat 2; rear")},
                {"z_c", QStringLiteral("London")},
                {"z_n", QStringLiteral("Westminster")},
                {"z_e", QStringLiteral("SW1Y 4JH")},
                {"z_f", QStringLiteral("")},
                {"z_d", QStringLiteral("Ring twice")}}),
        record({{"z_a", QStringLiteral("山田 太郎 (work)")},
                {"z_g", QStringLiteral("Taro Yamada")},
                {"z_b", QStringLiteral("Chiyoda 1-1")},
                {"z_c", QStringLiteral("千代田区")},
                {"z_n", QStringLiteral("東京都")},
                {"z_e", QStringLiteral("100-0001")},
                {"z_f", QStringLiteral("日本")},
                {"z_d", QString()}}),
    };
    // The second card mixes absent fields (nullopt) with null strings; its summary must still
    // match once the card has been through the file.
    const QList<BookRecord> cards{
        record({{"z_FName", QStringLiteral("John")},
                {"z_LName", QStringLiteral("Smith")},
                {"z_Suffix", QStringLiteral("Jr.")},
                {"z_Title", QStringLiteral("CEO; founder")},
                {"z_SubTitle", QStringLiteral("Sales, North")},
                {"z_Company", QStringLiteral("Acme\\Co")},
                {"z_Street", QStringLiteral("1 Main St")},
                {"z_City", QStringLiteral("Springfield")},
                {"z_State", QStringLiteral("IL")},
                {"z_ZIP", QStringLiteral("627")},
                {"z_Email", QStringLiteral("john@acme.example")},
                {"z_Phone", QStringLiteral("555-1")},
                {"z_Fax", QStringLiteral("555-2")},
                {"z_Cell", QStringLiteral("555-3")},
                {"z_Comment", QStringLiteral("Met at the fair.\nLikes tea.")}}),
        record({{"z_FName", QStringLiteral("Анна")},
                {"z_LName", QStringLiteral("Иванова")},
                {"z_Suffix", std::nullopt},
                {"z_Title", QString()},
                {"z_SubTitle", QString()},
                {"z_Company", QString()},
                {"z_Street", QString()},
                {"z_City", QString()},
                {"z_State", QString()},
                {"z_ZIP", QString()},
                {"z_Email", QString()},
                {"z_Phone", std::nullopt},
                {"z_Fax", QString()},
                {"z_Cell", QStringLiteral("+7 1")},
                {"z_Comment", longText}}),
    };
    // The order must follow the numbers of ContactImport::Book, because the same index picks the
    // list here and the store in the vault.
    const QList<BookRecord>* all[] = {&phones, &emails, &addresses, &cards};
    for (int book = 0; book < ContactImport::BookCount; ++book) {
        for (const BookRecord& r : *all[book])
            vault.store(book).insert(r);
    }
    const QString path = vault.dir.filePath(QStringLiteral("contacts.vcf"));
    const auto exported = ContactExport(vault.db, vault.books).exportTo(path);
    // Ada's phones, e-mail and address are one contact; Ivan, Taro, Pizza, "xxx" and the cards.
    QCOMPARE(exported.contacts, 7);
    QVERIFY(exported.unreadable.isEmpty());

    // A second vault is needed: planned against the first one, the entries would be skipped as
    // already held by the book.
    Vault empty;
    const auto plan = empty.import.plan(path);
    QVERIFY(plan);
    // The 11 records fold into 7 contacts: four of Ada's into one, two of Taro's into one, and
    // Ivan, Pizza, the long x name and the two cards give one apiece.
    QCOMPARE(plan->contacts, 7);
    QVERIFY(plan->leftOut.isEmpty());
    empty.importAll(*plan);
    for (int book = 0; book < ContactImport::BookCount; ++book) {
        const BookDescriptor& descriptor = ContactImport::descriptor(ContactImport::Book(book));
        QVERIFY(skipped(plan->books.at(book)).isEmpty());
        // The file groups records by contact, so they need not come back in the order they went
        // in; sorting both sides leaves only the content to compare.
        QStringList expected = summaries(*all[book], descriptor);
        QStringList actual = summaries(empty.store(book).readAll(), descriptor);
        expected.sort();
        actual.sort();
        QCOMPARE(actual, expected);
    }
}

void TestContactExport::exportIsOwnerOnlyAndNeverOverTheDataFile() {
    Vault vault;
    vault.emails.insert(record(
        {{"z_a", QStringLiteral("Ada")}, {"z_b", QStringLiteral("a@b.c")}, {"z_d", QString()}}));
    ContactExport exporter(vault.db, vault.books);
    // The same exporter is used again below, so a refused target must leave it usable.
    QVERIFY_THROWS_EXCEPTION(StagedFile::Error, exporter.exportTo(vault.db.filePath()));
    const QString path = vault.dir.filePath(QStringLiteral("out.vcf"));
    QFile::remove(path);
    QCOMPARE(exporter.exportTo(path).contacts, 1);
    // On Unix, Qt reports the rights of the running user next to those of the owner, hence four
    // flags for a file with mode 0600.
    QCOMPARE(QFile::permissions(path),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A one-word name fills the first component of N, and the null z_d gives no NOTE line. Any
    // change in the order of the properties or in the line ends breaks this comparison.
    QCOMPARE(file.readAll(), QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ada\r\nN:Ada;;;;\r\n"
                                        "EMAIL;TYPE=INTERNET:a@b.c\r\nEND:VCARD\r\n"));
}

QTEST_GUILESS_MAIN(TestContactExport)
#include "tst_contactexport.moc"
