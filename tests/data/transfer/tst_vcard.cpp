#include "data/transfer/Contact.h"
#include "data/transfer/ContactKinds.h"
#include "data/transfer/VcardCard.h"
#include "data/transfer/VcardReader.h"
#include "data/transfer/VcardText.h"
#include "data/transfer/VcardWriter.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

namespace {

QString fixture(const QString& name) {
    return QStringLiteral(COFFERLY_FIXTURES "/vcard/") + name;
}

struct Read {
    QList<Contact> contacts;
    QList<VcardReader::LeftOut> leftOut;
    int brokenAt = 0;
    QString error;
};

Read readDevice(QIODevice& device) {
    Read read;
    try {
        VcardReader reader(device);
        while (const auto card = reader.next())
            read.contacts << Contact::fromCard(*card);
        read.leftOut = reader.leftOut();
        read.brokenAt = reader.brokenAt();
    } catch (const VcardReader::Error& error) {
        read.error = QString::fromUtf8(error.what());
    }
    return read;
}

Read readFile(const QString& name) {
    QFile file(fixture(name));
    if (!file.open(QIODevice::ReadOnly))
        return Read{{}, {}, 0, QStringLiteral("cannot open ") + name};
    return readDevice(file);
}

Read readText(const QByteArray& text) {
    QByteArray copy = text;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return readDevice(buffer);
}

QString joined(const QStringList& parts) {
    return parts.join(u'|');
}

// One aspect of a contact as text, so that a table row can say what must come out.
QString aspect(const Contact& c, const QString& what) {
    QStringList items;
    if (what == u"name")
        return c.name();
    if (what == u"line")
        return QString::number(c.line);
    if (what == u"n")
        return joined({c.familyName, c.givenName, c.additionalNames, c.prefix, c.suffix});
    if (what == u"org")
        return joined(QStringList{c.organisation} + c.units);
    if (what == u"title")
        return joined({c.title, c.role});
    if (what == u"note")
        return c.note;
    if (what == u"tel") {
        for (const Contact::Value& p : c.phones)
            items << ContactKinds::words(p.types, p.label) + u'=' + p.text;
    } else if (what == u"email") {
        for (const Contact::Value& e : c.emails)
            items << e.text + (e.preferred ? QStringLiteral("*") : QString());
    } else if (what == u"adr") {
        for (const Contact::Address& a : c.addresses)
            items << ContactKinds::words(a.types, a.label) + u':' +
                         joined({a.street, a.city, a.region, a.postalCode, a.country});
    }
    return items.join(QStringLiteral("; "));
}

} // namespace

class TestVcard : public QObject {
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
    void pictureIsPassedOverWithoutBeingHeld();
    void unescape_data();
    void unescape();
    void charsets_data();
    void charsets();
    void writerFoldsAt75OctetsWithoutCuttingACharacter_data();
    void writerFoldsAt75OctetsWithoutCuttingACharacter();
    void writtenContactReadsBack();
    void kinds_data();
    void kinds();
};

void TestVcard::realFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* file, int index, const char* what, const QString& expected) {
        QTest::addRow("%s #%d %s", file, index, what)
            << QString::fromLatin1(file) << index << QString::fromLatin1(what) << expected;
    };
    const QString n11 = QStringLiteral("Ñ Ñ Ñ Ñ Ñ Ñ Ñ Ñ Ñ Ñ Ñ");
    // 2.1 from an Android phone: no name at all, UTF-8 quoted-printable with soft line breaks,
    // bare types, PREF, a soft break before an empty line, a folded picture.
    row("android-2.1.vcf", 0, "name", QStringLiteral("john.doe@company.com"));
    row("android-2.1.vcf", 0, "email", QStringLiteral("john.doe@company.com*"));
    row("android-2.1.vcf", 3, "name", n11);
    row("android-2.1.vcf", 3, "line", QStringLiteral("18"));
    row("android-2.1.vcf", 3, "tel",
        QStringLiteral("mobile=123456; home=234567; mobile=3456789; home=45678901"));
    row("android-2.1.vcf", 3, "note", QStringLiteral("Ñ Ñ Ñ Ñ Ñ Ñ Ñ ÑÑ Ñ Ñ Ñ Ñ Ñ Ñ ÑÑ Ñ Ñ Ñ Ñ "));
    row("android-2.1.vcf", 4, "n", QStringLiteral("Ñ Ñ|Ñ Ñ Ñ|||"));
    row("android-2.1.vcf", 4, "tel", QStringLiteral("mobile=123456; work=123456; work fax=123456"));
    row("android-2.1.vcf", 4, "email", QStringLiteral("bob@company.com*; ÑÑÑÑÑÑÑÑÑÑÑÑÑÑ*"));
    row("android-2.1.vcf", 4, "org", QString(12, QChar(0xD1)));
    row("android-2.1.vcf", 5, "org", QString(44, QChar(0xD1)));
    // 2.1 with a picture on one unfolded line, then an empty NOTE.
    row("blackberry-2.1.vcf", 0, "tel", QStringLiteral("mobile=+96123456789"));
    row("blackberry-2.1.vcf", 0, "org", QStringLiteral("Acme Solutions"));
    // 2.1 from the Windows address book: soft breaks inside a character, CRLF in the text,
    // a soft break followed by a line that begins with a blank.
    row("windows-addressbook-2.1.vcf", 0, "name", QStringLiteral("Maxl"));
    row("windows-addressbook-2.1.vcf", 0, "n", QStringLiteral("Mustermann|Max|Middle Name|Dr.|"));
    row("windows-addressbook-2.1.vcf", 0, "org", QStringLiteral("Firma|Führungsetage"));
    row("windows-addressbook-2.1.vcf", 0, "note",
        QStringLiteral("Kommentar ÄÄÄÄÄÄ ääääää ÖÖÖÖÖÖ öööööö ÜÜÜÜÜÜ üüüüüü ßßßßßß\n")
            .repeated(6)
            .chopped(1));
    row("windows-addressbook-2.1.vcf", 0, "tel",
        QStringLiteral("work=Tel geschäftlich; home=Tel privat; mobile=Handy; =Other Phone; "
                       "pager=Pager; work fax=0123/579; home fax=Fax privat"));
    row("windows-addressbook-2.1.vcf", 0, "adr",
        QStringLiteral("work:1, Firmenstraße|Ort Firma|Bundesland Firma|PLZFirma|Land Firma; "
                       "home:Straße|Ort|Bundesland|PLZ|Land"));
    // 2.1 as Outlook writes it: Windows-1252 bytes, raw and quoted-printable, and
    // quoted-printable without a character set.
    row("outlook-2.1.vcf", 0, "name", QStringLiteral("Jürgen Müller"));
    row("outlook-2.1.vcf", 0, "title", QStringLiteral("Geschäftsführer|"));
    row("outlook-2.1.vcf", 0, "org", QStringLiteral("Bäckerei Müller & Söhne|Vertrieb"));
    row("outlook-2.1.vcf", 0, "note",
        QStringLiteral("Kunde seit 2004 – zahlt pünktlich. Rabatt bis 50 €.\nZweite Zeile, die "
                       "Outlook weich umbricht."));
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
    row("evolution-3.0.vcf", 0, "org", QStringLiteral("IBM|Accounting|Dungeon"));
    // 3.0 from Gmail: Apple-style groups with their labels, a line break inside a street.
    row("gmail-3.0.vcf", 0, "tel",
        QStringLiteral("mobile=555 555 1111; GRAND_CENTRAL=555 555 2222"));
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
    row("macos-contacts-3.0.vcf", 0, "adr",
        QStringLiteral("home:Silicon Alley 5,|New York|New York|12345|United States of America; "
                       "work:Street4\nBuilding 6\nFloor 8|New York||12345|USA"));
    // 3.0 from Thunderbird: CHARSET in 3.0, TYPE lists, PREF inside the list.
    row("thunderbird-3.0.vcf", 0, "email",
        QStringLiteral("doe.john@hotmail.com*; additional-email@company.com; "
                       "additional-email1@company.com; additional-email2@company.com; "
                       "additional-email3@company.com"));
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
    row("rfc6350-4.0.vcf", 0, "adr",
        QStringLiteral("work:Suite D2-630, 2875 Laurier|Quebec|QC|G1V 2M2|Canada"));
    row("rfc6350-4.0.vcf", 0, "n", QStringLiteral("Perreault|Simon|||ing. jr,M.Sc."));
    // 4.0 from Thunderbird's CardBook: raw UTF-8, several TYPE parameters, ROLE.
    row("thunderbird-cardbook-4.0.vcf", 1, "title", QStringLiteral("Gröfaz|Generalsekretär"));
    row("thunderbird-cardbook-4.0.vcf", 1, "tel",
        QStringLiteral("home=Privattelefon; work=Diensttelefon; fax=Fax; home fax=Fax privat; "
                       "work fax=Fax geschäftlich; main=Festnetz; mobile=Mobil; pager=Pager; "
                       "other=sonstige; =ohne"));
    // A byte-order mark, CRLF, non-Latin text, every escape, a fold inside a character and a
    // fold with a tab.
    row("bom-nonlatin-3.0.vcf", 0, "name", QStringLiteral("Анна Иванова"));
    row("bom-nonlatin-3.0.vcf", 0, "org", QStringLiteral("Студия «Север», ООО|Отдел продаж"));
    row("bom-nonlatin-3.0.vcf", 0, "note",
        QStringLiteral("Первая строка\nвторая; с точкой с запятой, запятой и \\ чертой"));
    row("bom-nonlatin-3.0.vcf", 1, "note", QStringLiteral("Σημείωση με tab"));
    row("bom-nonlatin-3.0.vcf", 1, "adr",
        QStringLiteral("home:千代田1-1|千代田区|東京都|100-0001|日本"));
}

void TestVcard::realFiles() {
    QFETCH(QString, file);
    QFETCH(int, index);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    const Read read = readFile(file);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QVERIFY(index < read.contacts.size());
    QCOMPARE(aspect(read.contacts.at(index), what), expected);
}

void TestVcard::contactsPerFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("contacts");
    QTest::addRow("android") << QStringLiteral("android-2.1.vcf") << 6;
    QTest::addRow("blackberry") << QStringLiteral("blackberry-2.1.vcf") << 1;
    QTest::addRow("bom") << QStringLiteral("bom-nonlatin-3.0.vcf") << 2;
    QTest::addRow("evolution") << QStringLiteral("evolution-3.0.vcf") << 1;
    QTest::addRow("rfc2426") << QStringLiteral("rfc2426-3.0.vcf") << 2;
    QTest::addRow("cardbook") << QStringLiteral("thunderbird-cardbook-4.0.vcf") << 2;
}

void TestVcard::contactsPerFile() {
    QFETCH(QString, file);
    QFETCH(int, contacts);
    const Read read = readFile(file);
    QCOMPARE(read.contacts.size(), contacts);
    QVERIFY(read.leftOut.isEmpty());
    QCOMPARE(read.brokenAt, 0);
}

void TestVcard::brokenEndOffersTheContactsBefore() {
    const Read read = readFile(QStringLiteral("broken-end.vcf"));
    QVERIFY(read.error.isEmpty());
    QCOMPARE(read.contacts.size(), 2);
    QCOMPARE(read.contacts.at(1).name(), QStringLiteral("Charles Babbage"));
    QCOMPARE(read.brokenAt, 11);
}

void TestVcard::missingEndLeavesOutOnlyThatContact() {
    const Read read = readFile(QStringLiteral("missing-end.vcf"));
    QCOMPARE(read.contacts.size(), 1);
    QCOMPARE(read.contacts.at(0).name(), QStringLiteral("Charles Babbage"));
    QCOMPARE(read.leftOut.size(), 1);
    QCOMPARE(read.leftOut.at(0).line, 1);
    QVERIFY(read.leftOut.at(0).reason.contains(QStringLiteral("line 5")));
    QCOMPARE(read.brokenAt, 0);
}

void TestVcard::notVcard_data() {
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
    QTest::addRow("a picture") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01", 12)
                               << QStringLiteral("line 1 holds");
    QTest::addRow("empty") << QByteArray() << QStringLiteral("empty");
    QTest::addRow("blank lines only") << QByteArray("\r\n\n  \r\n") << QStringLiteral("empty");
}

void TestVcard::notVcard() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const Read read = readText(text);
    QVERIFY2(read.error.contains(message), qPrintable(read.error));
    QVERIFY(read.contacts.isEmpty());
}

void TestVcard::pictureIsPassedOverWithoutBeingHeld() {
    // A 2.1 picture whose base64 lines are not indented, ended by an empty line, and a 3.0
    // picture of 8 MB on folded lines: neither becomes a property, and the contact reads whole.
    QByteArray text =
        "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Ada\r\nPHOTO;ENCODING=BASE64;TYPE=JPEG:\r\n";
    for (int i = 0; i < 1000; ++i)
        text += "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAIBAQEBAQIBAQECAgICAgQDAgICAgUEBAMEBgUGBgYF\r\n";
    text += "\r\nTEL;CELL:+44 1\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Charles\r\n"
            "PHOTO;ENCODING=b;TYPE=JPEG:";
    text += QByteArray(8 * 1024 * 1024, 'A');
    text += "\r\n " + QByteArray(70, 'B') + "\r\nEMAIL:c@example.org\r\nEND:VCARD\r\n";
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    VcardReader reader(buffer);
    const auto ada = reader.next();
    QVERIFY(ada);
    QCOMPARE(ada->properties.size(), 2); // FN and TEL
    QCOMPARE(Contact::fromCard(*ada).phones.at(0).text, QStringLiteral("+44 1"));
    const auto charles = reader.next();
    QVERIFY(charles);
    qsizetype held = 0;
    for (const VcardProperty& p : charles->properties)
        held += p.value.size();
    QVERIFY2(held < 100, "the picture's text was kept");
    QCOMPARE(Contact::fromCard(*charles).emails.at(0).text, QStringLiteral("c@example.org"));
    QVERIFY(!reader.next());
    QCOMPARE(reader.brokenAt(), 0);
}

void TestVcard::unescape_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("components");
    QTest::addRow("plain") << QStringLiteral("Ada") << QStringList{QStringLiteral("Ada")};
    QTest::addRow("escaped separators")
        << QStringLiteral("a\\;b;c\\,d;e\\\\;f\\nl")
        << QStringList{QStringLiteral("a;b"), QStringLiteral("c,d"), QStringLiteral("e\\"),
                       QStringLiteral("f\nl")};
    QTest::addRow("capital N and a Windows path")
        << QStringLiteral("one\\Ntwo;C:\\temp")
        << QStringList{QStringLiteral("one\ntwo"), QStringLiteral("C:\\temp")};
    QTest::addRow("empty parts") << QStringLiteral(";;x;;")
                                 << QStringList{{}, {}, QStringLiteral("x"), {}, {}};
    QTest::addRow("final backslash") << QStringLiteral("a\\") << QStringList{QStringLiteral("a\\")};
}

void TestVcard::unescape() {
    QFETCH(QString, value);
    QFETCH(QStringList, components);
    QCOMPARE(VcardText::components(value), components);
    if (components.size() == 1) {
        QCOMPARE(VcardText::unescape(value), components.first());
        QCOMPARE(VcardText::unescape(VcardText::escape(components.first())), components.first());
    }
}

void TestVcard::charsets_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("text");
    QTest::addRow("UTF-8") << QByteArray("\xC3\xA9\xE2\x82\xAC") << QStringLiteral("UTF-8")
                           << QStringLiteral("é€");
    QTest::addRow("ISO-8859-1 keeps 0x80 a control")
        << QByteArray("\xE9\x80") << QStringLiteral("iso-8859-1") << QStringLiteral("é\u0080");
    QTest::addRow("Windows-1252 has the euro")
        << QByteArray("\xE9\x80\x96") << QStringLiteral("Windows-1252") << QStringLiteral("é€–");
    QTest::addRow("unnamed UTF-8") << QByteArray("\xC3\xA9") << QString() << QStringLiteral("é");
    QTest::addRow("unnamed, not UTF-8: Windows-1252")
        << QByteArray("Gr\xFC\xDF") << QString() << QStringLiteral("Grüß");
    QTest::addRow("named UTF-8, broken")
        << QByteArray("a\x80") << QStringLiteral("utf-8") << QStringLiteral("a\uFFFD");
}

void TestVcard::charsets() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, charset);
    QFETCH(QString, text);
    QCOMPARE(VcardText::decode(bytes, charset), text);
}

void TestVcard::writerFoldsAt75OctetsWithoutCuttingACharacter_data() {
    QTest::addColumn<QString>("value");
    QTest::addRow("ASCII") << QStringLiteral("x").repeated(500);
    QTest::addRow("two-byte letters") << QStringLiteral("é").repeated(300);
    QTest::addRow("three-byte letters, offset")
        << QStringLiteral("a") + QStringLiteral("山").repeated(200);
    QTest::addRow("four-byte letters") << QStringLiteral("\U0001F600").repeated(100);
    QTest::addRow("short") << QStringLiteral("short");
}

void TestVcard::writerFoldsAt75OctetsWithoutCuttingACharacter() {
    QFETCH(QString, value);
    VcardProperty property;
    property.name = QStringLiteral("NOTE");
    property.value = value;
    const QByteArray written = VcardWriter::property(property);
    QVERIFY(written.endsWith("\r\n"));
    const QList<QByteArray> lines = written.chopped(2).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        QVERIFY2(line.size() <= VcardWriter::LineOctets, line.constData());
        if (i > 0)
            QVERIFY(line.startsWith(' '));
        // Every line is whole UTF-8 on its own: no character was cut.
        const QByteArray content = i > 0 ? line.mid(1) : line;
        QCOMPARE(QString::fromUtf8(content).toUtf8(), content);
        QVERIFY(!QString::fromUtf8(content).contains(QChar::ReplacementCharacter));
    }
    const Read read =
        readText("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:x\r\n" + written + "END:VCARD\r\n");
    QCOMPARE(read.contacts.size(), 1);
    QCOMPARE(read.contacts.at(0).note, value);
}

void TestVcard::writtenContactReadsBack() {
    Contact contact;
    contact.formattedName = QStringLiteral("Ada, Countess; of Lovelace");
    contact.familyName = QStringLiteral("Lovelace; King");
    contact.givenName = QStringLiteral("Ada");
    contact.organisation = QStringLiteral("Analytical Engine, Ltd.");
    contact.units = {QStringLiteral("Notes; G")};
    contact.title = QStringLiteral("Analyst");
    contact.note = QStringLiteral("First line\nsecond, with \\ and ;");
    contact.phones << Contact::Value{QStringLiteral("+44 1"),
                                     {QStringLiteral("CELL")},
                                     {},
                                     false,
                                     {QStringLiteral("Ada (mobile!)"), {}, QStringLiteral("")}};
    contact.emails << Contact::Value{
        QStringLiteral("ada@example.org"), {}, QStringLiteral("Own"), false, {}};
    contact.addresses << Contact::Address{QStringLiteral("12 St. James's Square"),
                                          QStringLiteral("London"),
                                          {},
                                          QStringLiteral("SW1"),
                                          QStringLiteral("UK"),
                                          {QStringLiteral("HOME")},
                                          {},
                                          false,
                                          {{}, QStringLiteral("Lady Byron"), {}}};
    const QByteArray written = VcardWriter::card(contact.toCard());
    QVERIFY(written.startsWith("BEGIN:VCARD\r\nVERSION:3.0\r\n"));
    const Read read = readText(written);
    QCOMPARE(read.contacts.size(), 1);
    const Contact& back = read.contacts.at(0);
    QCOMPARE(back.name(), contact.formattedName);
    QCOMPARE(aspect(back, QStringLiteral("n")), QStringLiteral("Lovelace; King|Ada|||"));
    QCOMPARE(aspect(back, QStringLiteral("org")),
             QStringLiteral("Analytical Engine, Ltd.|Notes; G"));
    QCOMPARE(back.note, contact.note);
    QCOMPARE(aspect(back, QStringLiteral("tel")), QStringLiteral("mobile=+44 1"));
    QCOMPARE(back.phones.at(0).own.name, contact.phones.at(0).own.name);
    QCOMPARE(back.phones.at(0).own.comment, std::optional<QString>(QString()));
    QCOMPARE(back.emails.at(0).label, QStringLiteral("Own"));
    QCOMPARE(back.addresses.at(0).own.addressee,
             std::optional<QString>(QStringLiteral("Lady Byron")));
    QVERIFY(!back.addresses.at(0).own.name);
    QVERIFY(!back.businessCard);
}

void TestVcard::kinds_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QString>("label");
    QTest::addRow("mobile") << QStringLiteral("Ada Lovelace (mobile)")
                            << QStringLiteral("Ada Lovelace") << QStringList{QStringLiteral("CELL")}
                            << QString();
    QTest::addRow("work fax") << QStringLiteral("Ada (work fax)") << QStringLiteral("Ada")
                              << QStringList{QStringLiteral("WORK"), QStringLiteral("FAX")}
                              << QString();
    QTest::addRow("own words") << QStringLiteral("Ada (summer house)") << QStringLiteral("Ada")
                               << QStringList() << QStringLiteral("summer house");
    QTest::addRow("no kind") << QStringLiteral("Ada Lovelace") << QStringLiteral("Ada Lovelace")
                             << QStringList() << QString();
    QTest::addRow("bracket inside")
        << QStringLiteral("(Ada) Lovelace") << QStringLiteral("(Ada) Lovelace") << QStringList()
        << QString();
}

void TestVcard::kinds() {
    QFETCH(QString, description);
    QFETCH(QString, name);
    QFETCH(QStringList, types);
    QFETCH(QString, label);
    const ContactKinds::Split split = ContactKinds::split(description);
    QCOMPARE(split.name, name);
    QCOMPARE(split.types, types);
    QCOMPARE(split.label, label);
    QCOMPARE(ContactKinds::described(split.name, ContactKinds::words(split.types, split.label)),
             description);
}

QTEST_GUILESS_MAIN(TestVcard)
#include "tst_vcard.moc"
