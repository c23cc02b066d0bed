#include "cipher/CodePage.h"
#include "data/books/BookStore.h"
#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"
#include "data/transfer/ContactExport.h"
#include "data/transfer/ContactImport.h"
#include "data/transfer/StagedFile.h"
#include "data/transfer/VcardReader.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

const CodePage Cp1252 = CodePage::windows1252();

QString fixture(const QString& name) {
    return QStringLiteral(COFFERLY_FIXTURES "/vcard/") + name;
}

// A data file with the four contact books, keys made as the program makes them.
struct Vault {
    QTemporaryDir dir;
    DbConnection db;
    int keysMade = 0;
    BookStore::KeyMaker keys = [this] {
        return QStringLiteral("Key%1abcdefghij").arg(++keysMade, 3, 10, QChar(u'0')).right(16);
    };
    BookStore phones{db, Books::phones(), Cp1252, keys};
    BookStore emails{db, Books::emails(), Cp1252, keys};
    BookStore addresses{db, Books::addresses(), Cp1252, keys};
    BookStore cards{db, Books::businessCards(), Cp1252, keys};
    ContactBooks books{phones, emails, addresses, cards};
    ContactImport import{db, books};

    Vault() {
        const QString path = dir.filePath(DataFile::FileName);
        DataFile::make(path, QStringLiteral("pw"));
        db.open(path, QStringLiteral("pw"));
    }
    BookStore& store(int book) {
        BookStore* all[] = {&phones, &emails, &addresses, &cards};
        return *all[book];
    }

    ContactImport::Plan planText(const QByteArray& text) {
        QByteArray copy = text;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return *import.plan(buffer, copy.size());
    }
    void importAll(const ContactImport::Plan& plan) {
        QVERIFY(import.store(plan, {true, true, true, true}));
    }
};

// A record as "column=value" in the order of the book's fields; Null and empty alike.
QString summary(const BookRecord& record, const BookDescriptor& book) {
    QStringList parts;
    for (const FieldDescriptor& field : book.fields) {
        if (!record.text(field.column).isEmpty())
            parts << field.column + u'=' + record.text(field.column);
    }
    return parts.join(QStringLiteral(" | "));
}

QStringList summaries(const QList<BookRecord>& records, const BookDescriptor& book) {
    QStringList rows;
    for (const BookRecord& record : records)
        rows << summary(record, book);
    return rows;
}

QStringList summaries(const ContactImport::BookPlan& plan) {
    QStringList rows;
    for (qsizetype i = 0; i < plan.size(); ++i)
        rows << summary(plan.record(i), ContactImport::descriptor(plan.book));
    return rows;
}

QStringList skipped(const ContactImport::BookPlan& plan) {
    QStringList rows;
    for (const auto& s : plan.skipped)
        rows << QStringLiteral("%1: %2").arg(s.line).arg(s.reason);
    return rows;
}

BookRecord record(std::initializer_list<std::pair<const char*, std::optional<QString>>> values) {
    BookRecord r;
    for (const auto& [column, value] : values)
        r.set(QLatin1String(column), value);
    return r;
}

QByteArray contactsText(int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text +=
            QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Person %1\r\nTEL;TYPE=CELL:+1 %1\r\n"
                           "EMAIL:p%1@example.org\r\nEND:VCARD\r\n")
                .arg(i)
                .toUtf8();
    return text;
}

} // namespace

class TestContacts : public QObject {
    Q_OBJECT

  private slots:
    void planPerBook_data();
    void planPerBook();
    void contactsGivingNothingAreNamed();
    void duplicatesAreSkipped();
    void brokenEndIsReported();
    void notVcardThrows();
    void storeEncryptsEveryFieldAsTheBooksDo();
    void storeOnlyTheChosenBooks();
    void cancelStoresNothing();
    void cancelWhilePlanning();
    void roundTripOverTheFourBooks();
    void exportIsOwnerOnlyAndNeverOverTheDataFile();
};

void TestContacts::planPerBook_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("book");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("leftOut");
    const QString ju = QStringLiteral("Jürgen Müller");
    const QString note =
        QStringLiteral("Kunde seit 2004 – zahlt pünktlich. Rabatt bis 50 €.\nZweite Zeile, die "
                       "Outlook weich umbricht.");
    QTest::addRow("Outlook phones")
        << QStringLiteral("outlook-2.1.vcf") << int(ContactImport::Phones)
        << QStringList{QStringLiteral("z_a=%1 (work) | z_b=+49 30 1234567 | z_d=%2").arg(ju, note),
                       QStringLiteral("z_a=%1 (mobile) | z_b=+49 170 7654321 | z_d=%2")
                           .arg(ju, note),
                       QStringLiteral("z_a=%1 (work fax) | z_b=+49 30 1234568 | z_d=%2")
                           .arg(ju, note)}
        << QStringList();
    QTest::addRow("Outlook e-mail")
        << QStringLiteral("outlook-2.1.vcf") << int(ContactImport::Emails)
        << QStringList{QStringLiteral("z_a=%1 | z_b=juergen.mueller@example.de | z_d=%2")
                           .arg(ju, note)}
        << QStringList();
    QTest::addRow("Outlook address without a state")
        << QStringLiteral("outlook-2.1.vcf") << int(ContactImport::Addresses) << QStringList()
        << QStringList{QStringLiteral("1: it has no state or province")};
    QTest::addRow("Outlook card")
        << QStringLiteral("outlook-2.1.vcf") << int(ContactImport::BusinessCards)
        << QStringList{QStringLiteral(
                           "z_FName=Jürgen | z_LName=Müller | z_Title=Geschäftsführer | "
                           "z_SubTitle=Vertrieb | z_Company=Bäckerei Müller & Söhne | "
                           "z_Street=Hauptstraße 5, Hinterhaus | z_City=Berlin | z_ZIP=10115 | "
                           "z_Email=juergen.mueller@example.de | z_Phone=+49 30 1234567 | "
                           "z_Fax=+49 30 1234568 | z_Cell=+49 170 7654321 | z_Comment=%1")
                           .arg(note)}
        << QStringList();
    QTest::addRow("Gmail addresses: a label, and one street with no city")
        << QStringLiteral("gmail-3.0.vcf") << int(ContactImport::Addresses)
        << QStringList{QStringLiteral(
               "z_a=Greg Dartmouth (CustomAdrType) | z_g=Greg Dartmouth | z_b=321 Custom St | "
               "z_c=Custom City | z_n=TX | z_e=98765 | z_f=USA | z_d=This is GMail's note "
               "field.\nIt should be added as a NOTE type.\nACustomField: CustomField")}
        << QStringList{QStringLiteral("1: it has no city")};
    QTest::addRow("Android: no name, then the e-mail names the record")
        << QStringLiteral("android-2.1.vcf") << int(ContactImport::Emails)
        << QStringList{QStringLiteral("z_a=john.doe@company.com | z_b=john.doe@company.com"),
                       QStringLiteral("z_a=jane.doe@company.com | z_b=jane.doe@company.com"),
                       QStringLiteral("z_a=Ñ Ñ Ñ Ñ | z_b=bob@company.com"),
                       QStringLiteral("z_a=Ñ Ñ Ñ Ñ | z_b=ÑÑÑÑÑÑÑÑÑÑÑÑÑÑ"),
                       QStringLiteral("z_a=ÑÑÑÑ | z_b=henry@company.com")}
        << QStringList();
    QTest::addRow("the 3.0 examples: a card from the formatted name")
        << QStringLiteral("rfc2426-3.0.vcf") << int(ContactImport::BusinessCards)
        << QStringList{QStringLiteral("z_FName=Frank | z_LName=Dawson | z_Company=Lotus "
                                      "Development Corporation | z_Street=6544 Battleford Drive | "
                                      "z_City=Raleigh | z_State=NC | z_ZIP=27613-3502 | "
                                      "z_Email=Frank_Dawson@Lotus.com | z_Phone=+1-919-676-9515 | "
                                      "z_Fax=+1-919-676-9564"),
                       QStringLiteral("z_FName=Tim | z_LName=Howes | z_Company=Netscape "
                                      "Communications Corp. | z_Street=501 E. Middlefield Rd. | "
                                      "z_City=Mountain View | z_State=CA | z_ZIP=94043 | "
                                      "z_Email=howes@netscape.com | z_Phone=+1-415-937-3419 | "
                                      "z_Fax=+1-415-528-4164")}
        << QStringList();
    QTest::addRow("non-Latin comment in an encrypted field")
        << QStringLiteral("bom-nonlatin-3.0.vcf") << int(ContactImport::Phones) << QStringList()
        << QStringList{QStringLiteral("1: its comment holds the character \"П\", which the code "
                                      "page cannot hold"),
                       QStringLiteral("10: its comment holds the character \"Σ\", which the code "
                                      "page cannot hold")};
    QTest::addRow("non-Latin text in a card, which is plain")
        << QStringLiteral("bom-nonlatin-3.0.vcf") << int(ContactImport::BusinessCards)
        << QStringList{QStringLiteral(
               "z_FName=Анна | z_LName=Иванова | z_SubTitle=Отдел продаж | z_Company=Студия "
               "«Север», ООО | z_Email=anna@example.ru | z_Phone=+7 495 123-45-67 | "
               "z_Comment=Первая строка\nвторая; с точкой с запятой, запятой и \\ чертой")}
        << QStringList();
    QTest::addRow("non-Latin addressee")
        << QStringLiteral("bom-nonlatin-3.0.vcf") << int(ContactImport::Addresses) << QStringList()
        << QStringList{QStringLiteral("10: its addressee holds the character \"山\", which the "
                                      "code page cannot hold")};
}

void TestContacts::planPerBook() {
    QFETCH(QString, file);
    QFETCH(int, book);
    QFETCH(QStringList, records);
    QFETCH(QStringList, leftOut);
    Vault vault;
    const auto plan = vault.import.plan(fixture(file));
    QVERIFY(plan);
    const auto& bookPlan = plan->books.at(book);
    QCOMPARE(summaries(bookPlan), records);
    QCOMPARE(skipped(bookPlan), leftOut);
}

void TestContacts::contactsGivingNothingAreNamed() {
    Vault vault;
    const auto plan =
        vault.planText("BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:only a note\r\nEND:VCARD\r\n"
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Only a Name\r\nEND:VCARD\r\n");
    QCOMPARE(plan.contacts, 2);
    QCOMPARE(plan.leftOut.size(), 2);
    QCOMPARE(plan.leftOut.at(0).line, 1);
    QCOMPARE(plan.leftOut.at(0).reason, QStringLiteral("it has no name and nothing to store"));
    QCOMPARE(plan.leftOut.at(1).line, 5);
    QVERIFY(plan.leftOut.at(1).reason.startsWith(QStringLiteral("it has no telephone number")));
}

void TestContacts::duplicatesAreSkipped() {
    Vault vault;
    vault.phones.insert(record({{"z_a", QStringLiteral("ada lovelace (MOBILE)")},
                                {"z_b", QStringLiteral(" +44 1 ")},
                                {"z_d", QString()}}));
    const QByteArray ada =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ada Lovelace\r\nTEL;TYPE=CELL:+44 1\r\n"
        "TEL;TYPE=HOME:+44 2\r\nEND:VCARD\r\n";
    const auto plan = vault.planText(ada + ada);
    const auto& phones = plan.books.at(ContactImport::Phones);
    QCOMPARE(summaries(phones), QStringList{QStringLiteral("z_a=Ada Lovelace (home) | z_b=+44 2")});
    QCOMPARE(skipped(phones),
             (QStringList{QStringLiteral("1: the book already holds the same entry"),
                          QStringLiteral("7: the book already holds the same entry"),
                          QStringLiteral("7: it repeats the entry of the contact on line 1")}));
}

void TestContacts::brokenEndIsReported() {
    Vault vault;
    const auto plan = vault.import.plan(fixture(QStringLiteral("broken-end.vcf")));
    QVERIFY(plan);
    QCOMPARE(plan->contacts, 2);
    QCOMPARE(plan->brokenAt, 11);
    QCOMPARE(plan->books.at(ContactImport::Phones).size(), 1);
    QCOMPARE(plan->books.at(ContactImport::Emails).size(), 1);
}

void TestContacts::notVcardThrows() {
    Vault vault;
    QVERIFY_THROWS_EXCEPTION(VcardReader::Error,
                             vault.import.plan(fixture(QStringLiteral("not-vcard.vcf"))));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             vault.import.plan(vault.dir.filePath(QStringLiteral("missing.vcf"))));
}

void TestContacts::storeEncryptsEveryFieldAsTheBooksDo() {
    Vault vault;
    const auto plan = vault.import.plan(fixture(QStringLiteral("latin1-2.1.vcf")));
    QVERIFY(plan);
    vault.importAll(*plan);
    Recordset row(vault.db, QStringLiteral("SELECT * FROM tbl_D"));
    QVERIFY(!row.eof());
    QCOMPARE(row.text(QStringLiteral("z_a")), QStringLiteral("Renée Dupré (home)"));
    QCOMPARE(row.text(QStringLiteral("z_c")), QStringLiteral("Orléans"));
    QSet<QByteArray> keys;
    for (const char* key : {"z_k", "z_h", "z_m", "z_i", "z_j"}) {
        const QByteArray bytes = row.bytes(QLatin1String(key));
        QCOMPARE(bytes.size(), 16);
        keys.insert(bytes);
    }
    QCOMPARE(keys.size(), 5);
    // Each encrypted column holds cipher text under its own key, and reads back as the file said.
    QVERIFY(row.text(QStringLiteral("z_g")) != QStringLiteral("Renée Dupré"));
    QVERIFY(row.text(QStringLiteral("z_b")) != QStringLiteral("12 rue de l'Église"));
    const auto read = vault.addresses.read(row.integer(QStringLiteral("z_id")));
    QCOMPARE(read->text(QStringLiteral("z_g")), QStringLiteral("Renée Dupré"));
    QCOMPARE(read->text(QStringLiteral("z_b")), QStringLiteral("12 rue de l'Église"));
    QCOMPARE(read->text(QStringLiteral("z_e")), QStringLiteral("45000"));
    Recordset phone(vault.db, QStringLiteral("SELECT * FROM tbl_B"));
    QVERIFY(phone.text(QStringLiteral("z_b")) != QStringLiteral("+33 1 23 45 67 89"));
    QCOMPARE(phone.bytes(QStringLiteral("z_e")).size(), 16);
}

void TestContacts::storeOnlyTheChosenBooks() {
    Vault vault;
    const auto plan = vault.import.plan(fixture(QStringLiteral("thunderbird-3.0.vcf")));
    QVERIFY(plan);
    QVERIFY(vault.import.store(*plan, {false, true, false, true}));
    QCOMPARE(vault.phones.readAll().size(), 0);
    QCOMPARE(vault.emails.readAll().size(), 5);
    QCOMPARE(vault.addresses.readAll().size(), 0);
    QCOMPARE(vault.cards.readAll().size(), 1);
}

void TestContacts::cancelStoresNothing() {
    Vault vault;
    const auto plan = vault.planText(contactsText(300));
    QCOMPARE(plan.books.at(ContactImport::Phones).size(), 300);
    int calls = 0;
    const bool stored =
        vault.import.store(plan, {true, true, true, true}, [&calls](qint64 done, qint64 total) {
            ++calls;
            return done < total / 2;
        });
    QVERIFY(!stored);
    QVERIFY(calls > 1);
    QCOMPARE(vault.phones.readAll().size(), 0);
    QCOMPARE(vault.emails.readAll().size(), 0);
}

void TestContacts::cancelWhilePlanning() {
    Vault vault;
    QByteArray text = contactsText(1000);
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    qint64 lastDone = 0;
    const auto plan = vault.import.plan(buffer, text.size(), [&lastDone](qint64 done, qint64) {
        lastDone = done;
        return false;
    });
    QVERIFY(!plan);
    QVERIFY(lastDone > 0 && lastDone < text.size());
}

void TestContacts::roundTripOverTheFourBooks() {
    Vault vault;
    const QString longText = QStringLiteral("Lorem, ipsum; dolor \\ sit amet ").repeated(120);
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

    Vault empty;
    const auto plan = empty.import.plan(path);
    QVERIFY(plan);
    QCOMPARE(plan->contacts, 7);
    QVERIFY(plan->leftOut.isEmpty());
    empty.importAll(*plan);
    for (int book = 0; book < ContactImport::BookCount; ++book) {
        const BookDescriptor& descriptor = ContactImport::descriptor(ContactImport::Book(book));
        QVERIFY(skipped(plan->books.at(book)).isEmpty());
        QStringList expected = summaries(*all[book], descriptor);
        QStringList actual = summaries(empty.store(book).readAll(), descriptor);
        expected.sort();
        actual.sort();
        QCOMPARE(actual, expected);
    }
}

void TestContacts::exportIsOwnerOnlyAndNeverOverTheDataFile() {
    Vault vault;
    vault.emails.insert(record(
        {{"z_a", QStringLiteral("Ada")}, {"z_b", QStringLiteral("a@b.c")}, {"z_d", QString()}}));
    ContactExport exporter(vault.db, vault.books);
    QVERIFY_THROWS_EXCEPTION(StagedFile::Error, exporter.exportTo(vault.db.filePath()));
    const QString path = vault.dir.filePath(QStringLiteral("out.vcf"));
    QFile::remove(path);
    QCOMPARE(exporter.exportTo(path).contacts, 1);
    QCOMPARE(QFile::permissions(path),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ada\r\nN:Ada;;;;\r\n"
                                        "EMAIL;TYPE=INTERNET:a@b.c\r\nEND:VCARD\r\n"));
}

QTEST_GUILESS_MAIN(TestContacts)
#include "tst_contacts.moc"
