/*
 * Runs stored vCard files and a few inputs that are no vCards through the reader and checks the
 * outcome. readFile and readText both give a Read, which holds the contacts, those left out with a
 * line and a reason, the line where the input broke off, and an error text. The large table names
 * a file, a contact in it and one aspect, which is flattened to a single string for comparison.
 * The other checks look at the Read itself: how many contacts came out, and what is reported when
 * a card or the whole input is faulty.
 */
#include "data/transfer/VcardRead.h"

#include <QTest>

using namespace VcardRead;

// Real programs' files, and broken ones: what must come out of each.
class TestVcardFiles : public QObject {
    Q_OBJECT

  private slots:
    void realFiles_data();
    void realFiles();
    void contactsPerFile_data();
    void contactsPerFile();
    void brokenEndOffersTheContactsBefore();
    void missingEndLeavesOutOnlyThatContact();
    void notVcard_data();
    void notVcard();
};

void TestVcardFiles::realFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    // Builds the row's name from its first three values, as in "android-2.1.vcf #3 tel", so a
    // failure points at the file, contact and aspect. Index counts from 0. The file and aspect
    // names go through Latin-1 and must stay within it, while the expected text is a QString and
    // may hold any script.
    const auto row = [](const char* file, int index, const char* what, const QString& expected) {
        QTest::addRow("%s #%d %s", file, index, what)
            << QString::fromLatin1(file) << index << QString::fromLatin1(what) << expected;
    };
    const QString n11 = QStringLiteral("Ñ Ñ Ñ Ñ Ñ Ñ Ñ Ñ Ñ Ñ Ñ");
    // 2.1 from an Android phone: no name at all, UTF-8 quoted-printable with soft line breaks,
    // bare types, PREF, a soft break before an empty line, a folded picture.
    row("android-2.1.vcf", 0, "name", QStringLiteral("john.doe@company.com"));
    // With no name in the card, the address has to serve as the name, as the row before expects.
    // The star goes with PREF and belongs to this aspect only, not to the address.
    row("android-2.1.vcf", 0, "email", QStringLiteral("john.doe@company.com*"));
    row("android-2.1.vcf", 3, "name", n11);
    // The aspect "line" tells where in the file the contact stands.
    row("android-2.1.vcf", 3, "line", QStringLiteral("18"));
    // Phones are listed as kind=number and joined by semicolons. Two mobile and two home numbers
    // stand side by side, so a repeated kind must not replace or merge an earlier one.
    row("android-2.1.vcf", 3, "tel",
        QStringLiteral("mobile=123456; home=234567; mobile=3456789; home=45678901"));
    // The blank at the end belongs to the note and must not be trimmed.
    row("android-2.1.vcf", 3, "note", QStringLiteral("Ñ Ñ Ñ Ñ Ñ Ñ Ñ ÑÑ Ñ Ñ Ñ Ñ Ñ Ñ ÑÑ Ñ Ñ Ñ Ñ "));
    // The aspect "n" has five parts: family name, given name, middle name, prefix and suffix. The
    // last three are empty here.
    row("android-2.1.vcf", 4, "n", QStringLiteral("Ñ Ñ|Ñ Ñ Ñ|||"));
    // Two types on one number give one kind of two words, "work fax", not two entries.
    row("android-2.1.vcf", 4, "tel", QStringLiteral("mobile=123456; work=123456; work fax=123456"));
    // The second value is no valid address, yet it is kept as it stands.
    row("android-2.1.vcf", 4, "email", QStringLiteral("bob@company.com*; ÑÑÑÑÑÑÑÑÑÑÑÑÑÑ*"));
    // 0xD1 is the letter Ñ, so this is a run of 12 of them, and there is no bar because no unit
    // follows.
    row("android-2.1.vcf", 4, "org", QString(12, QChar(0xD1)));
    row("android-2.1.vcf", 5, "org", QString(44, QChar(0xD1)));
    // 2.1 with a picture on one unfolded line, then an empty NOTE.
    row("blackberry-2.1.vcf", 0, "tel", QStringLiteral("mobile=+96123456789"));
    row("blackberry-2.1.vcf", 0, "org", QStringLiteral("Acme Solutions"));
    // 2.1 from the Windows address book: soft breaks inside a character, CRLF in the text,
    // a soft break followed by a line that begins with a blank.
    row("windows-addressbook-2.1.vcf", 0, "name", QStringLiteral("Maxl"));
    // N is read separately from the display name: the contact is shown as "Maxl" although the
    // given name here is "Max".
    row("windows-addressbook-2.1.vcf", 0, "n", QStringLiteral("Mustermann|Max|Middle Name|Dr.|"));
    row("windows-addressbook-2.1.vcf", 0, "org", QStringLiteral("Firma|Führungsetage"));
    // Six equal lines with a line break between them: repeated() puts one after each, and
    // chopped(1) takes off the last.
    row("windows-addressbook-2.1.vcf", 0, "note",
        QStringLiteral("Kommentar ÄÄÄÄÄÄ ääääää ÖÖÖÖÖÖ öööööö ÜÜÜÜÜÜ üüüüüü ßßßßßß\n")
            .repeated(6)
            .chopped(1));
    // "=Other Phone" has nothing before the equals sign: a number without a kind is still listed.
    // The values are words and not digits, so the reader must not check or clean up numbers.
    row("windows-addressbook-2.1.vcf", 0, "tel",
        QStringLiteral("work=Tel geschäftlich; home=Tel privat; mobile=Handy; =Other Phone; "
                       "pager=Pager; work fax=0123/579; home fax=Fax privat"));
    // An address is its kind, a colon, then street, town, region, postal code and country with
    // bars between them.
    row("windows-addressbook-2.1.vcf", 0, "adr",
        QStringLiteral("work:1, Firmenstraße|Ort Firma|Bundesland Firma|PLZFirma|Land Firma; "
                       "home:Straße|Ort|Bundesland|PLZ|Land"));
    // 2.1 as Outlook writes it: Windows-1252 bytes, raw and quoted-printable, and
    // quoted-printable without a character set.
    row("outlook-2.1.vcf", 0, "name", QStringLiteral("Jürgen Müller"));
    // The part after the bar is the role, empty in this card.
    row("outlook-2.1.vcf", 0, "title", QStringLiteral("Geschäftsführer|"));
    row("outlook-2.1.vcf", 0, "org", QStringLiteral("Bäckerei Müller & Söhne|Vertrieb"));
    // The dash and the euro sign exist in Windows-1252 but not in ISO-8859-1, so this row fails if
    // the bytes are read as the latter.
    row("outlook-2.1.vcf", 0, "note",
        QStringLiteral("Kunde seit 2004 – zahlt pünktlich. Rabatt bis 50 €.\nZweite Zeile, die "
                       "Outlook weich umbricht."));
    // The line break stays inside the street, and the missing region leaves an empty place between
    // the two bars so that the postal code does not move up.
    row("outlook-2.1.vcf", 0, "adr",
        QStringLiteral("work:Hauptstraße 5\nHinterhaus|Berlin||10115|Deutschland"));
    row("outlook-2.1.vcf", 0, "email", QStringLiteral("juergen.mueller@example.de*"));
    // ISO-8859-1, raw and quoted-printable.
    row("latin1-2.1.vcf", 0, "name", QStringLiteral("Renée Dupré"));
    row("latin1-2.1.vcf", 0, "adr",
        QStringLiteral("home:12 rue de l'Église|Orléans|Centre-Val de Loire|45000|France"));
    // 3.0 from Evolution: folds everywhere, escaped commas and semicolons, a quoted parameter.
    row("evolution-3.0.vcf", 0, "name", QStringLiteral("Mr. John Richter, James Doe Sr."));
    row("evolution-3.0.vcf", 0, "tel", QStringLiteral("mobile=905-666-1234; work=905-555-1234"));
    row("evolution-3.0.vcf", 0, "email", QStringLiteral("john.doe@ibm.com"));
    row("evolution-3.0.vcf", 0, "adr",
        QStringLiteral("home:ASB-123, 15 Crescent moon drive|Albaney|New York|12345|United "
                       "States of America"));
    // The organisation comes first, then as many units as the card gives.
    row("evolution-3.0.vcf", 0, "org", QStringLiteral("IBM|Accounting|Dungeon"));
    // 3.0 from Gmail: Apple-style groups with their labels, a line break inside a street.
    row("gmail-3.0.vcf", 0, "tel",
        QStringLiteral("mobile=555 555 1111; GRAND_CENTRAL=555 555 2222"));
    // The first address sits wholly in the street part, so the other four are empty; it is not
    // taken apart by guessing. The second has a label of its own, which stands where the kind
    // would.
    row("gmail-3.0.vcf", 0, "adr",
        QStringLiteral("home:123 Home St\nHome City, HM 12345||||; CustomAdrType:321 Custom "
                       "St|Custom City|TX|98765|USA"));
    row("gmail-3.0.vcf", 0, "note",
        QStringLiteral("This is GMail's note field.\nIt should be added as a NOTE type.\n"
                       "ACustomField: CustomField"));
    // 3.0 from the Mac: lower-case repeated type parameters, groups, a picture with two blanks.
    row("macos-contacts-3.0.vcf", 0, "tel",
        QStringLiteral("work=905-777-1234; home=905-666-1234; mobile=905-555-1234; home "
                       "fax=905-888-1234; work fax=905-999-1234; pager=905-111-1234; "
                       "AssistantPhone=905-222-1234"));
    row("macos-contacts-3.0.vcf", 0, "email", QStringLiteral("john.doe@ibm.com*"));
    // The comma after "Silicon Alley 5" is part of the data and is kept. In the second address a
    // street of three lines comes before an empty region.
    row("macos-contacts-3.0.vcf", 0, "adr",
        QStringLiteral("home:Silicon Alley 5,|New York|New York|12345|United States of America; "
                       "work:Street4\nBuilding 6\nFloor 8|New York||12345|USA"));
    // 3.0 from Thunderbird: CHARSET in 3.0, TYPE lists, PREF inside the list.
    row("thunderbird-3.0.vcf", 0, "email",
        QStringLiteral("doe.john@hotmail.com*; additional-email@company.com; "
                       "additional-email1@company.com; additional-email2@company.com; "
                       "additional-email3@company.com"));
    // The empty line between the second and the fourth line has to survive, as do the quotation
    // marks and the semicolon.
    row("thunderbird-3.0.vcf", 0, "note",
        QStringLiteral("This is the notes field.\nSecond Line\n\nFourth Line\nYou can put "
                       "anything in the \"note\" field; even curse words."));
    // The examples of the 3.0 standard: no N, "vCard" in mixed case, folds inside a value.
    row("rfc2426-3.0.vcf", 1, "name", QStringLiteral("Tim Howes"));
    row("rfc2426-3.0.vcf", 1, "line", QStringLiteral("14"));
    row("rfc2426-3.0.vcf", 1, "adr",
        QStringLiteral("work:501 E. Middlefield Rd.|Mountain View|CA|94043|U.S.A."));
    // The example of the 4.0 standard: quoted TYPE list, PREF=1, tel: addresses.
    row("rfc6350-4.0.vcf", 0, "tel",
        QStringLiteral("work=+1-418-656-9254;ext=102; work mobile video=+1-418-262-6501"));
    // The suite comes from the separate extended part of ADR and is put before the street with a
    // comma.
    row("rfc6350-4.0.vcf", 0, "adr",
        QStringLiteral("work:Suite D2-630, 2875 Laurier|Quebec|QC|G1V 2M2|Canada"));
    // The comma in the suffix separates list entries within one part. It is kept as text and does
    // not start a new part.
    row("rfc6350-4.0.vcf", 0, "n", QStringLiteral("Perreault|Simon|||ing. jr,M.Sc."));
    // 4.0 from Thunderbird's CardBook: raw UTF-8, several TYPE parameters, ROLE.
    row("thunderbird-cardbook-4.0.vcf", 1, "title", QStringLiteral("Gröfaz|Generalsekretär"));
    // "other" is a kind the card names itself, while the last number has none and so begins with
    // the equals sign.
    row("thunderbird-cardbook-4.0.vcf", 1, "tel",
        QStringLiteral("home=Privattelefon; work=Diensttelefon; fax=Fax; home fax=Fax privat; "
                       "work fax=Fax geschäftlich; main=Festnetz; mobile=Mobil; pager=Pager; "
                       "other=sonstige; =ohne"));
    // A byte-order mark, CRLF, non-Latin text, every escape, a fold inside a character and a
    // fold with a tab.
    row("bom-nonlatin-3.0.vcf", 0, "name", QStringLiteral("Анна Иванова"));
    row("bom-nonlatin-3.0.vcf", 0, "org", QStringLiteral("Студия «Север», ООО|Отдел продаж"));
    // The comma, the semicolon, the backslash and the line break all arrive without their escapes.
    row("bom-nonlatin-3.0.vcf", 0, "note",
        QStringLiteral("Первая строка\nвторая; с точкой с запятой, запятой и \\ чертой"));
    // The tab that marks the fold has to vanish like a blank would, without leaving a gap in the
    // text.
    row("bom-nonlatin-3.0.vcf", 1, "note", QStringLiteral("Σημείωση με tab"));
    row("bom-nonlatin-3.0.vcf", 1, "adr",
        QStringLiteral("home:千代田1-1|千代田区|東京都|100-0001|日本"));
}

void TestVcardFiles::realFiles() {
    QFETCH(QString, file);
    QFETCH(int, index);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    const Read read = readFile(file);
    // Checked first so that a file that cannot be read shows its own message.
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    // at() must not be called with an index past the end, so a file with too few contacts fails
    // here.
    QVERIFY(index < read.contacts.size());
    QCOMPARE(aspect(read.contacts.at(index), what), expected);
}

void TestVcardFiles::contactsPerFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("contacts");
    QTest::addRow("android") << QStringLiteral("android-2.1.vcf") << 6;
    QTest::addRow("blackberry") << QStringLiteral("blackberry-2.1.vcf") << 1;
    QTest::addRow("bom") << QStringLiteral("bom-nonlatin-3.0.vcf") << 2;
    QTest::addRow("evolution") << QStringLiteral("evolution-3.0.vcf") << 1;
    QTest::addRow("rfc2426") << QStringLiteral("rfc2426-3.0.vcf") << 2;
    QTest::addRow("cardbook") << QStringLiteral("thunderbird-cardbook-4.0.vcf") << 2;
}

// Beyond the count, no contact may be left out and the file may not break off, so a card that is
// lost quietly cannot pass.
void TestVcardFiles::contactsPerFile() {
    QFETCH(QString, file);
    QFETCH(int, contacts);
    const Read read = readFile(file);
    QCOMPARE(read.contacts.size(), contacts);
    QVERIFY(read.leftOut.isEmpty());
    QCOMPARE(read.brokenAt, 0);
}

// A file that breaks off is no error as a whole: the two contacts that were complete are still
// offered, and brokenAt gives the line, 11, where the trouble lies.
void TestVcardFiles::brokenEndOffersTheContactsBefore() {
    const Read read = readFile(QStringLiteral("broken-end.vcf"));
    QVERIFY(read.error.isEmpty());
    QCOMPARE(read.contacts.size(), 2);
    QCOMPARE(read.contacts.at(1).name(), QStringLiteral("Charles Babbage"));
    QCOMPARE(read.brokenAt, 11);
}

void TestVcardFiles::missingEndLeavesOutOnlyThatContact() {
    const Read read = readFile(QStringLiteral("missing-end.vcf"));
    QCOMPARE(read.contacts.size(), 1);
    QCOMPARE(read.contacts.at(0).name(), QStringLiteral("Charles Babbage"));
    QCOMPARE(read.leftOut.size(), 1);
    QCOMPARE(read.leftOut.at(0).line, 1);
    QVERIFY(read.leftOut.at(0).reason.contains(QStringLiteral("line 5")));
    QCOMPARE(read.brokenAt, 0);
}

void TestVcardFiles::notVcard_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QByteArray csv;
    QFile file(fixture(QStringLiteral("not-vcard.vcf")));
    if (file.open(QIODevice::ReadOnly))
        csv = file.readAll();
    QTest::addRow("a CSV file") << csv
                                << QStringLiteral("line 1 holds \"Title,Username,Password,URL,"
                                                  "Notes\"");
    QTest::addRow("text before the first contact")
        << QByteArray("\r\n\r\nHello\r\nBEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\n")
        << QStringLiteral("line 3 holds \"Hello\"");
    // The length of 12 is given because the bytes include zeros: without it the array would end at
    // the first one, after four bytes. The expected message stops at "holds", leaving open how
    // such bytes are shown.
    QTest::addRow("a picture") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01", 12)
                               << QStringLiteral("line 1 holds");
    QTest::addRow("empty") << QByteArray() << QStringLiteral("empty");
    // Lines with nothing but blanks count as empty, and both kinds of line ending are accepted.
    QTest::addRow("blank lines only") << QByteArray("\r\n\n  \r\n") << QStringLiteral("empty");
}

void TestVcardFiles::notVcard() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const Read read = readText(text);
    // Looks for the message as a part of the error, so the wording around it may change without
    // breaking the rows.
    QVERIFY2(read.error.contains(message), qPrintable(read.error));
    QVERIFY(read.contacts.isEmpty());
}

QTEST_GUILESS_MAIN(TestVcardFiles)
#include "tst_vcardfiles.moc"
