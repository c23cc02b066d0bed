/*
 * Drives the vCard import through its two steps: plan() reads a file and sorts its contacts into
 * records per book, with a reason for whatever is skipped, and store() writes the chosen books of
 * that plan. The plan is checked as text through summaries() and skipped(); the store tests then
 * look at the tables, both raw and through the book stores. Each test builds a new Vault, so a
 * book holds just what the test put there. plan() ends in one of three ways: with a plan, with an
 * empty result when the progress callback returns false, or with an exception for a file it cannot
 * use.
 */
#include "data/transfer/ContactVault.h"

#include <QTest>

using namespace ContactVault;

namespace {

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

// The import's plan per book, its reasons, and the store step.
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
};

// A row names a fixture, one book, the records planned for that book and the reasons for what it
// leaves out. One file appears in several rows because its contacts feed several books. Empty
// fields do not appear in the record texts, and a reason starts with the line on which its contact
// begins.
void TestContacts::planPerBook_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("book");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("leftOut");
    const QString ju = QStringLiteral("Jürgen Müller");
    const QString note =
        QStringLiteral("Kunde seit 2004 – zahlt pünktlich. Rabatt bis 50 €.\nZweite Zeile, die "
                       "Outlook weich umbricht.");
    // One contact gives a record per telephone number. The records share the name and the note,
    // and the kind of number is added to the name in parentheses.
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
    // An address without a state is left out whole, while the card from the same file, in the next
    // row, is accepted without one.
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
    // A book can take one address from a file and refuse another, so both lists are filled here.
    QTest::addRow("Gmail addresses: a label, and one street with no city")
        << QStringLiteral("gmail-3.0.vcf") << int(ContactImport::Addresses)
        << QStringList{QStringLiteral(
               "z_a=Greg Dartmouth (CustomAdrType) | z_g=Greg Dartmouth | z_b=321 Custom St | "
               "z_c=Custom City | z_n=TX | z_e=98765 | z_f=USA | z_d=This is GMail's note "
               "field.\nIt should be added as a NOTE type.\nACustomField: CustomField")}
        << QStringList{QStringLiteral("1: it has no city")};
    // Two records named "Ñ Ñ Ñ Ñ" both stay, because their addresses differ: an equal name alone
    // does not make a duplicate.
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
    // The comment is encrypted as code page text, so one character outside that page leaves out
    // the whole entry, and the reason quotes the character. The next row takes the same kind of
    // text from the same file into a card without loss.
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

// The lists are compared unsorted, so the order of records and reasons is part of what is
// expected. The vault starts empty, which keeps reasons about entries already held out of the
// result.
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
    // Differs from the file's mobile entry in case and in the blanks around the number; neither
    // may hide that it is the same entry.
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

// A file with a broken end does not throw: what could be read stays in the plan, and brokenAt
// gives the line of the break.
void TestContacts::brokenEndIsReported() {
    Vault vault;
    const auto plan = vault.import.plan(fixture(QStringLiteral("broken-end.vcf")));
    QVERIFY(plan);
    QCOMPARE(plan->contacts, 2);
    QCOMPARE(plan->brokenAt, 11);
    QCOMPARE(plan->books.at(ContactImport::Phones).size(), 1);
    QCOMPARE(plan->books.at(ContactImport::Emails).size(), 1);
}

// A file that holds no vCard and a file that cannot be found both end in an exception. An empty
// result is left to mean that the callback cancelled.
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
    // Reads the table directly, past the book store, to see the columns as they are stored. z_a
    // and z_c are kept in plain text; z_g and z_b are not.
    Recordset row(vault.db, QStringLiteral("SELECT * FROM tbl_D"));
    QVERIFY(!row.eof());
    QCOMPARE(row.text(QStringLiteral("z_a")), QStringLiteral("Renée Dupré (home)"));
    QCOMPARE(row.text(QStringLiteral("z_c")), QStringLiteral("Orléans"));
    QSet<QByteArray> keys;
    // These five columns hold the keys of the encrypted fields, 16 bytes apiece. The set drops
    // equal values, so a size of 5 proves that no key is used twice in the row.
    for (const char* key : {"z_k", "z_h", "z_m", "z_i", "z_j"}) {
        const QByteArray bytes = row.bytes(QLatin1String(key));
        QCOMPARE(bytes.size(), 16);
        keys.insert(bytes);
    }
    QCOMPARE(keys.size(), 5);
    // Each encrypted column holds cipher text under its own key, and reads back as the file said.
    QVERIFY(row.text(QStringLiteral("z_g")) != QStringLiteral("Renée Dupré"));
    QVERIFY(row.text(QStringLiteral("z_b")) != QStringLiteral("12 rue de l'Église"));
    // Reading the same row through the store decrypts it, which shows that the keys were saved
    // with the text they belong to.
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
    // The flags follow the order of the books: phones, emails, addresses, cards. The plan covers
    // all four, and the choice is made only when storing.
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
    // The callback returns true while less than half is done and false after that. With a total of
    // 600 it would stop the import at the first report of 300 or more.
    const bool stored =
        vault.import.store(plan, {true, true, true, true}, [&calls](qint64 done, qint64 total) {
            ++calls;
            return done < total / 2;
        });
    QVERIFY(!stored);
    // More than one call means the import went on after the first report before it was stopped.
    // Empty books afterwards show that a cancelled store leaves no partial result.
    QVERIFY(calls > 1);
    QCOMPARE(vault.phones.readAll().size(), 0);
    QCOMPARE(vault.emails.readAll().size(), 0);
}

void TestContacts::cancelWhilePlanning() {
    Vault vault;
    // About 97 KB of text, long enough for a progress report to come before the end. The buffer
    // works on this array directly, so the array has to outlive it.
    QByteArray text = contactsText(1000);
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    qint64 lastDone = 0;
    const auto plan = vault.import.plan(buffer, text.size(), [&lastDone](qint64 done, qint64) {
        lastDone = done;
        return false;
    });
    QVERIFY(!plan);
    // The report came from the middle of the reading: above 0 and below the full size, so the file
    // was not read to its end before the callback was asked.
    QVERIFY(lastDone > 0 && lastDone < text.size());
}

// Runs the tests without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestContacts)
#include "tst_contacts.moc"
