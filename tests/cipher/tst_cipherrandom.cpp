#include "cipher/CodePage.h"
#include "cipher/basBlowfish.h"
#include "cipher/basBlowfishFns.h"

#include <QRandomGenerator>
#include <QTest>

// Seeded random inputs for the field cipher and the key schedule, beyond what the system itself
// ever writes: keys of every length, stored texts of any length and any last code, characters
// outside the code page. Nothing may crash or read outside its input (this also runs under the
// address sanitizer), and every result follows the field cipher's rules. Set COFFERLY_TEST_SEED
// to replay another seed.

namespace {

constexpr quint32 DefaultSeed = 20240915;
constexpr int MaxKeyLength = 1000;
constexpr int RoundTrips = 1500;
constexpr int StoredTexts = 1500;

const QByteArray ReferenceKey("0123456789abcdef");
const QByteArray ReferenceBlock("\x01\x23\x45\x67\x89\xAB\xCD\xEF", 8);

quint32 seed() {
    bool ok = false;
    const quint32 value = qEnvironmentVariable("COFFERLY_TEST_SEED").toUInt(&ok);
    return ok ? value : DefaultSeed;
}

QByteArray randomBytes(QRandomGenerator& random, int length) {
    QByteArray bytes(length, '\0');
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

QString randomText(QRandomGenerator& random, const CodePage& codePage, int length) {
    return codePage.toText(randomBytes(random, length));
}

QByteArray enciphered(QByteArray block) {
    EncryptBlockBytes(reinterpret_cast<std::uint8_t*>(block.data()));
    return block;
}

QByteArray deciphered(QByteArray block) {
    DecryptBlockBytes(reinterpret_cast<std::uint8_t*>(block.data()));
    return block;
}

// Whole 8-byte pieces enciphered one by one, without chaining.
QByteArray encipheredPieces(const QByteArray& bytes) {
    QByteArray result;
    for (qsizetype start = 0; start + 8 <= bytes.size(); start += 8)
        result += enciphered(bytes.mid(start, 8));
    return result;
}

// The stored form read by the rules alone: whole pieces deciphered, the rest spaces, then as
// many characters stripped as the last code says when it is 1 to 8.
QString expectedPlain(const QString& stored, const CodePage& codePage) {
    const qsizetype whole = stored.size() / 8 * 8;
    QByteArray bytes;
    for (qsizetype start = 0; start < whole; start += 8)
        bytes += deciphered(codePage.toBytes(stored.mid(start, 8)));
    QString plain = codePage.toText(bytes) + QString(stored.size() - whole, u' ');
    const int last = plain.isEmpty() ? 0 : *codePage.toByte(plain.back());
    if (last >= 1 && last <= 8)
        plain.chop(last);
    return plain;
}

} // namespace

class TestCipherRandom : public QObject {
    Q_OBJECT

    QRandomGenerator random;

    void setRandomKey() {
        QVERIFY(BlowfishSetKey(randomBytes(random, int(random.bounded(1, 57)))));
    }

  private slots:
    void initTestCase() { qInfo("seed %u", seed()); }
    void init() { random.seed(seed()); }

    void codePages_data() {
        QTest::addColumn<QString>("codePage");
        QTest::newRow("windows-1252") << QStringLiteral("windows-1252");
        QTest::newRow("ISO-8859-1") << QStringLiteral("ISO-8859-1");
    }

    // Only 1 to 56 bytes are a key; any other length is refused and the key in force stays.
    // An accepted key is in force and every one of its bytes counts.
    void everyKeyLength() {
        for (int length = 0; length <= MaxKeyLength; ++length) {
            QVERIFY(BlowfishSetKey(ReferenceKey));
            const QByteArray underReference = enciphered(ReferenceBlock);
            QByteArray key = randomBytes(random, length);
            const bool accepted = BlowfishSetKey(key);
            QCOMPARE(accepted, length >= 1 && length <= 56);
            const QByteArray cipher = enciphered(ReferenceBlock);
            if (!accepted) {
                QCOMPARE(cipher, underReference);
                continue;
            }
            QVERIFY2(cipher != underReference, qPrintable(QString::number(length)));
            QCOMPARE(deciphered(cipher), ReferenceBlock);
            key.back() = char(key.back() ^ 0x5A);
            QVERIFY(BlowfishSetKey(key));
            QVERIFY2(enciphered(ReferenceBlock) != cipher, qPrintable(QString::number(length)));
        }
    }

    // Random texts of the code page under random keys: stored at the length the rules give,
    // in characters of the code page, and read back unchanged; key bytes are the characters'
    // codes.
    void randomTextsRoundTrip_data() { codePages_data(); }
    void randomTextsRoundTrip() {
        QFETCH(QString, codePage);
        const CodePage page = CodePage::named(codePage);
        for (int i = 0; i < RoundTrips; ++i) {
            const int length = int(random.bounded(0, 200));
            const QByteArray bytes = randomBytes(random, length);
            const QString plain = page.toText(bytes);
            QCOMPARE(TextToKeyBytes(plain, page), bytes);
            setRandomKey();
            const QString stored = EncryptText(plain, page);
            QCOMPARE(stored.size(), 8 * (length / 8 + 1));
            QCOMPARE(page.firstUnencodable(stored), std::nullopt);
            QCOMPARE(DecryptText(stored, page), plain);
        }
    }

    // Stored texts of any length and content, as another program or a damaged file could leave
    // them: read by the rules, a length that is not a multiple of 8 strips nothing.
    void storedTextsOfAnyLength_data() { codePages_data(); }
    void storedTextsOfAnyLength() {
        QFETCH(QString, codePage);
        const CodePage page = CodePage::named(codePage);
        for (int i = 0; i < StoredTexts; ++i) {
            setRandomKey();
            const QString stored = randomText(random, page, int(random.bounded(0, 100)));
            const QString plain = DecryptText(stored, page);
            QCOMPARE(plain, expectedPlain(stored, page));
            if (stored.size() % 8 != 0)
                QCOMPARE(plain.size(), stored.size());
        }
    }

    // A last code of 0 or 9 to 255 is not padding: the whole text comes back. A last code of 1
    // to 8 strips that many characters, whatever the characters before it are.
    void lastCodes() {
        const CodePage page = CodePage::windows1252();
        for (int code = 0; code < 256; ++code) {
            setRandomKey();
            QByteArray bytes = randomBytes(random, 8 * int(random.bounded(1, 5)));
            bytes.back() = char(code);
            const QString plain = page.toText(bytes);
            const QString stored = page.toText(encipheredPieces(bytes));
            const int stripped = code >= 1 && code <= 8 ? code : 0;
            QCOMPARE(DecryptText(stored, page), plain.left(plain.size() - stripped));
        }
    }

    // A character the code page cannot hold is refused by name when a text is encrypted or made
    // into key bytes, and when it sits in a whole piece of a stored text; in the incomplete last
    // piece it is never read.
    void charactersOutsideTheCodePage() {
        const CodePage page = CodePage::windows1252();
        const QList<QChar> outside{QChar(0x0142), QChar(0x4E2D), QChar(0xD800), QChar(0xFFFD)};
        for (int i = 0; i < 200; ++i) {
            setRandomKey();
            QString text = randomText(random, page, int(random.bounded(1, 60)));
            const qsizetype at = random.bounded(int(text.size()));
            const QChar foreign = outside.at(int(random.bounded(int(outside.size()))));
            text[at] = foreign;
            try {
                EncryptText(text, page);
                QFAIL("a character outside the code page was encrypted");
            } catch (const CodePageError& error) {
                QCOMPARE(error.character(), foreign);
            }
            QVERIFY_THROWS_EXCEPTION(CodePageError, TextToKeyBytes(text, page));
            if (at < text.size() / 8 * 8)
                QVERIFY_THROWS_EXCEPTION(CodePageError, DecryptText(text, page));
            else
                QCOMPARE(DecryptText(text, page).size(), text.size());
        }
    }
};

QTEST_GUILESS_MAIN(TestCipherRandom)
#include "tst_cipherrandom.moc"
