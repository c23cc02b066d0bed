/*
 * Feeds small cards and values, built in memory, to the vCard reader, the text helpers, the writer
 * and the splitter of kinds, and compares what comes out with fixed expectations. The table-driven
 * checks take their input from a data slot of the same name. Reading is tested card by card on the
 * reader itself and also through readText, which gathers a whole input into one result. The
 * writer's checks end by reading its output back, so they rely on the reader being right as well.
 */
#include "data/transfer/VcardCard.h"
#include "data/transfer/VcardRead.h"
#include "data/transfer/VcardText.h"
#include "data/transfer/VcardWriter.h"

#include <QTest>

using namespace VcardRead;

// The reader's and writer's rules one by one: pictures, escapes, character sets, folding, kinds.
class TestVcard : public QObject {
    Q_OBJECT

  private slots:
    void pictureIsPassedOverWithoutBeingHeld();
    // Qt Test pairs slots by name: it runs the slot ending in _data first, then the slot without
    // that ending once for each row. Renaming one of a pair means renaming the other.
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

// Calls next() directly instead of going through readText, because the raw properties of a card
// have to be counted and measured before a Contact is made of them.
void TestVcard::pictureIsPassedOverWithoutBeingHeld() {
    // A 2.1 picture whose base64 lines are not indented, ended by an empty line, and a 3.0
    // picture of 8 MB on folded lines: neither becomes a property, and the contact reads whole.
    QByteArray text =
        "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Ada\r\nPHOTO;ENCODING=BASE64;TYPE=JPEG:\r\n";
    for (int i = 0; i < 1000; ++i)
        text += "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAIBAQEBAQIBAQECAgICAgQDAgICAgUEBAMEBgUGBgYF\r\n";
    text += "\r\nTEL;CELL:+44 1\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Charles\r\n"
            "PHOTO;ENCODING=b;TYPE=JPEG:";
    // One line of 8388608 octets, followed by a folded line with 70 more.
    text += QByteArray(8 * 1024 * 1024, 'A');
    text += "\r\n " + QByteArray(70, 'B') + "\r\nEMAIL:c@example.org\r\nEND:VCARD\r\n";
    // QBuffer reads straight from text and takes no copy, so text must stay alive and unchanged
    // until the reader is done.
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    VcardReader reader(buffer);
    const auto ada = reader.next();
    QVERIFY(ada);
    QCOMPARE(ada->properties.size(), 2); // FN and TEL
    QCOMPARE(Contact::fromCard(*ada).phones.at(0).text, QStringLiteral("+44 1"));
    const auto charles = reader.next();
    QVERIFY(charles);
    // FN and EMAIL are expected to hold 7 + 13 = 20 characters, so a limit of 100 leaves room for
    // them but not for even a small part of the picture.
    qsizetype held = 0;
    for (const VcardProperty& p : charles->properties)
        held += p.value.size();
    QVERIFY2(held < 100, "the picture's text was kept");
    QCOMPARE(Contact::fromCard(*charles).emails.at(0).text, QStringLiteral("c@example.org"));
    // The end of the input has to be reached before brokenAt() tells anything: 0 then means that
    // the input did not break off inside a card.
    QVERIFY(!reader.next());
    QCOMPARE(reader.brokenAt(), 0);
}

void TestVcard::unescape_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("components");
    QTest::addRow("plain") << QStringLiteral("Ada") << QStringList{QStringLiteral("Ada")};
    // The value reads a\;b;c\,d;e\\;f\nl. An escaped semicolon stays in its part, but after e the
    // two backslashes form one escape, so the semicolon behind them does separate. That makes four
    // parts.
    QTest::addRow("escaped separators")
        << QStringLiteral("a\\;b;c\\,d;e\\\\;f\\nl")
        << QStringList{QStringLiteral("a;b"), QStringLiteral("c,d"), QStringLiteral("e\\"),
                       QStringLiteral("f\nl")};
    // \N means a line break just as \n does. \t is no vCard escape, so its backslash is kept and
    // the path survives.
    QTest::addRow("capital N and a Windows path")
        << QStringLiteral("one\\Ntwo;C:\\temp")
        << QStringList{QStringLiteral("one\ntwo"), QStringLiteral("C:\\temp")};
    // Four semicolons make five parts. Empty ones must be kept, at the end too, because in N and
    // ADR the position of a part gives its meaning.
    QTest::addRow("empty parts") << QStringLiteral(";;x;;")
                                 << QStringList{{}, {}, QStringLiteral("x"), {}, {}};
    // A backslash with nothing after it escapes nothing and stays as text.
    QTest::addRow("final backslash") << QStringLiteral("a\\") << QStringList{QStringLiteral("a\\")};
}

void TestVcard::unescape() {
    // QFETCH finds a column by name and type, so both must match the addColumn call in the data
    // slot.
    QFETCH(QString, value);
    QFETCH(QStringList, components);
    QCOMPARE(VcardText::components(value), components);
    // Only values that form a single part can be compared with unescape() as a whole: here the
    // rows "plain" and "final backslash". The second comparison checks that unescape() undoes
    // escape().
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
    // 0x80 is a control character in ISO-8859-1 but the euro sign in Windows-1252, so the two must
    // not be treated as one character set.
    QTest::addRow("ISO-8859-1 keeps 0x80 a control")
        << QByteArray("\xE9\x80") << QStringLiteral("iso-8859-1") << QStringLiteral("é\u0080");
    QTest::addRow("Windows-1252 has the euro")
        << QByteArray("\xE9\x80\x96") << QStringLiteral("Windows-1252") << QStringLiteral("é€–");
    // Without a name UTF-8 has to win where the bytes fit it: in Windows-1252 the same two bytes
    // would read as two characters.
    QTest::addRow("unnamed UTF-8") << QByteArray("\xC3\xA9") << QString() << QStringLiteral("é");
    // FC and DF cannot occur in UTF-8 like this, so the decoder falls back to Windows-1252.
    QTest::addRow("unnamed, not UTF-8: Windows-1252")
        << QByteArray("Gr\xFC\xDF") << QString() << QStringLiteral("Grüß");
    // A named character set rules out the fallback: the stray 0x80 becomes U+FFFD, not a euro
    // sign.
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
    // The leading "a" shifts the three-byte characters by one octet, so that they meet the end of
    // the line at another place.
    QTest::addRow("three-byte letters, offset")
        << QStringLiteral("a") + QStringLiteral("山").repeated(200);
    // Each of these characters is also a surrogate pair in the QString, so 100 of them are 200
    // QChars. A fold between the halves of a pair would spoil them too.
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
    // The final CRLF is taken off first, or split() would add an empty last line that fails the
    // check for a leading blank. Splitting at \n leaves the \r on the inner lines.
    const QList<QByteArray> lines = written.chopped(2).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        // The blank that starts a folded line counts towards the limit, the line ending does not.
        // With 75 octets, a folded line has room for 74 octets of text, which is 24 three-byte
        // characters with two octets left unused.
        QVERIFY2(line.size() <= VcardWriter::LineOctets, line.constData());
        if (i > 0)
            QVERIFY(line.startsWith(' '));
        // Every line is whole UTF-8 on its own: no character was cut.
        const QByteArray content = i > 0 ? line.mid(1) : line;
        // Cut bytes would decode to U+FFFD and be encoded again as other bytes, so the round trip
        // would differ.
        QCOMPARE(QString::fromUtf8(content).toUtf8(), content);
        QVERIFY(!QString::fromUtf8(content).contains(QChar::ReplacementCharacter));
    }
    // Unfolding must restore the value exactly: the reader takes out each line ending with the one
    // blank after it and nothing more.
    const Read read =
        readText("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:x\r\n" + written + "END:VCARD\r\n");
    QCOMPARE(read.contacts.size(), 1);
    QCOMPARE(read.contacts.at(0).note, value);
}

// The values carry commas, semicolons, a backslash and a line break on purpose, so that a missing
// escape would split or change them.
void TestVcard::writtenContactReadsBack() {
    Contact contact;
    contact.formattedName = QStringLiteral("Ada, Countess; of Lovelace");
    contact.familyName = QStringLiteral("Lovelace; King");
    contact.givenName = QStringLiteral("Ada");
    contact.organisation = QStringLiteral("Analytical Engine, Ltd.");
    contact.units = {QStringLiteral("Notes; G")};
    contact.title = QStringLiteral("Analyst");
    contact.note = QStringLiteral("First line\nsecond, with \\ and ;");
    // The last braces hold the contact's own name, addressee and comment, each of them optional.
    // Here the addressee is unset while the comment is set but empty, and the two states must stay
    // distinct.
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
    // aspect() joins the parts with bars, so the semicolon inside the family name can be told from
    // a separator. The three bars at the end are the empty middle name, prefix and suffix.
    QCOMPARE(aspect(back, QStringLiteral("n")), QStringLiteral("Lovelace; King|Ada|||"));
    QCOMPARE(aspect(back, QStringLiteral("org")),
             QStringLiteral("Analytical Engine, Ltd.|Notes; G"));
    QCOMPARE(back.note, contact.note);
    QCOMPARE(aspect(back, QStringLiteral("tel")), QStringLiteral("mobile=+44 1"));
    QCOMPARE(back.phones.at(0).own.name, contact.phones.at(0).own.name);
    // Compares with an optional that holds an empty string: an unset comment would fail.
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
    // Words that name no known kind are kept as the label, and the list of types stays empty.
    QTest::addRow("own words") << QStringLiteral("Ada (summer house)") << QStringLiteral("Ada")
                               << QStringList() << QStringLiteral("summer house");
    QTest::addRow("no kind") << QStringLiteral("Ada Lovelace") << QStringLiteral("Ada Lovelace")
                             << QStringList() << QString();
    // Only brackets at the end name a kind, so these stay part of the name.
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
    // Putting the pieces together must give the description back: CELL turns into "mobile" again,
    // and without a type or label no brackets are added.
    QCOMPARE(ContactKinds::described(split.name, ContactKinds::words(split.types, split.label)),
             description);
}

QTEST_GUILESS_MAIN(TestVcard)
#include "tst_vcard.moc"
