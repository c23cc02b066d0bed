/*
 * Checks how whole texts are stored: characters become code page bytes, are padded, enciphered in
 * pieces of 8 and turned back into characters of the same code page. Most tests use the
 * process-wide key that init sets, while the thread tests pass a BlowfishState of their own to
 * show that the two do not mix. The remaining tests cover the code page's mapping, which has to be
 * reversible for stored text to survive, and the form of random keys.
 */
#include "cipher/CodePage.h"
#include "cipher/basBlfArrays.h"
#include "cipher/basBlowfish.h"
#include "cipher/basBlowfishFns.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <atomic>
#include <memory>
#include <thread>

namespace {

const CodePage cp1252 = CodePage::windows1252();

void setKey(const QString& keyString) {
    QVERIFY(BlowfishSetKey(TextToKeyBytes(keyString, cp1252)));
}

// The padding characters that the stored form carries, read by deciphering its last piece.
QByteArray lastPieceDeciphered(const QString& stored) {
    // Works only under the key the text was stored with, and on a stored length that is a multiple
    // of 8; otherwise the last 8 characters would straddle two pieces.
    QByteArray bytes = cp1252.toBytes(stored.right(8));
    DecryptBlockBytes(reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

// The key is kept beside its text because every sample has a different one and must be read back
// under it.
struct SealedSample {
    QString plain;
    QByteArray key;
    QString stored;
};

// Fields of different lengths, each sealed under a key of its own by the process-wide cipher.
QList<SealedSample> sealedSamples(int count) {
    QList<SealedSample> samples;
    for (int i = 0; i < count; ++i) {
        SealedSample sample;
        // The lengths vary so that the samples end at different places in a piece. For i = 30 the
        // text is "field 30 " and seven times "e" (30 % 23 = 7, 30 % 26 = 4), 16 characters.
        sample.plain = QStringLiteral("field %1 ").arg(i) + QString(i % 23, QChar(u'a' + i % 26));
        sample.key = TextToKeyBytes(randomKeyString(), cp1252);
        // A refused key gives an empty list, which the caller notices by its size. On success the
        // last sample's key stays in force in the process-wide state.
        if (!BlowfishSetKey(sample.key))
            return {};
        sample.stored = EncryptText(sample.plain, cp1252);
        samples << sample;
    }
    return samples;
}

// Sets each field's key in the given state and decrypts it at once, as a worker does; counts the
// fields that do not read back.
int wrongReadings(const QList<SealedSample>& samples, BlowfishState& state, bool backwards) {
    int wrong = 0;
    for (qsizetype n = 0; n < samples.size(); ++n) {
        // With 400 samples the backward order runs from 399 down to 0, so two workers going
        // opposite ways are mostly on different keys.
        const SealedSample& sample = samples.at(backwards ? samples.size() - 1 - n : n);
        if (!BlowfishSetKey(state, sample.key) ||
            DecryptText(sample.stored, cp1252, state) != sample.plain)
            ++wrong;
    }
    return wrong;
}

} // namespace

class TestFieldCipher : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this before each test and each data row, so a key that one test leaves behind
    // does not reach the next.
    void init() { setKey(QStringLiteral("aB3dE5fG7hJ9kL1m")); }

    // The stored length is 8 * (n / 8 + 1) and the pad is what it exceeds n by: 13 characters give
    // 16 and 3. A text that already fills its pieces, such as 8 characters, gets 8 more, so the
    // last code tells how many to strip.
    void padding_data() {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("storedLength");
        QTest::addColumn<int>("pad");
        QTest::newRow("empty") << "" << 8 << 8;
        QTest::newRow("7 characters") << "1234567" << 8 << 1;
        QTest::newRow("8 characters") << "12345678" << 16 << 8;
        QTest::newRow("13 characters") << "Hello, world!" << 16 << 3;
    }
    void padding() {
        QFETCH(QString, plain);
        QFETCH(int, storedLength);
        QFETCH(int, pad);
        const QString stored = EncryptText(plain, cp1252);
        QCOMPARE(stored.size(), storedLength);
        QCOMPARE(lastPieceDeciphered(stored).right(pad), QByteArray(pad, char(pad)));
        QCOMPARE(DecryptText(stored, cp1252), plain);
    }

    // The text's own ending must not be taken for padding. For code 3 the text is "pw" and three
    // codes of 3; padding adds three more, and only those added may be stripped.
    void textsEndingInPaddingCodesReadBackUnchanged() {
        for (int code = 1; code <= 8; ++code) {
            const QString plain = QStringLiteral("pw") + QString(code, QChar(code));
            QCOMPARE(DecryptText(EncryptText(plain, cp1252), cp1252), plain);
        }
    }

    void everyCodePageCharacterRoundTrips() {
        QString plain;
        for (int b = 0; b < 256; ++b)
            plain += cp1252.toChar(std::uint8_t(b));
        const QString stored = EncryptText(plain, cp1252);
        // 256 characters fill 32 pieces, so a full piece of padding follows: 256 + 8.
        QCOMPARE(stored.size(), 264);
        QCOMPARE(DecryptText(stored, cp1252), plain);
    }

    // Equal pieces give equal stored pieces, wherever they stand. The 16 characters are "SamePart"
    // twice, and the third stored piece holds only padding, so it differs.
    void noChaining() {
        const QString stored = EncryptText(QStringLiteral("SamePartSamePart"), cp1252);
        QCOMPARE(stored.left(8), stored.mid(8, 8));
        QVERIFY(stored.right(8) != stored.left(8));
    }

    // Nothing random enters the stored text; a difference between two stored forms of one text
    // comes from the key alone.
    void sameKeySameStoredTextFreshKeysDiffer() {
        const QString first = EncryptText(QStringLiteral("password"), cp1252);
        QCOMPARE(EncryptText(QStringLiteral("password"), cp1252), first);
        setKey(randomKeyString());
        QVERIFY(EncryptText(QStringLiteral("password"), cp1252) != first);
    }

    void storedFormsTheSystemNeverWrites() {
        QCOMPARE(DecryptText(QString(), cp1252), QString());
        // A length that is not a multiple of 8: the rest comes out as spaces, nothing stripped.
        const QString stored = EncryptText(QStringLiteral("1234567"), cp1252) + "abc";
        // The 8 stored characters give "1234567" and its padding code 1, and "abc" gives three
        // spaces: 11 in all. The last character is now a space, code 32, which is not a padding
        // code, so the 1 stays in the text.
        const QString plain = DecryptText(stored, cp1252);
        QCOMPARE(plain.size(), 11);
        QVERIFY(plain.endsWith(QStringLiteral("   ")));
        // A wrong key does not fail; it gives meaningless text.
        const QString other = EncryptText(QStringLiteral("secret"), cp1252);
        setKey(QStringLiteral("ZZZZZZZZZZZZZZZZ"));
        QVERIFY(DecryptText(other, cp1252) != QStringLiteral("secret"));
    }

    // Two workers with a state each, and the window's thread on the process-wide state, decrypt
    // at the same time under different keys; none disturbs another's key.
    void threadsWithTheirOwnStatesDecryptAtOnce() {
        // Sealing uses the process-wide state and is finished before the workers start; from then
        // on the list is only read.
        const QList<SealedSample> samples = sealedSamples(400);
        QCOMPARE(samples.size(), 400);
        std::atomic<int> wrong = 0;
        const auto worker = [&](bool backwards) {
            // make_unique zeroes the state, so right readings also show that BlowfishSetKey builds
            // the tables in full by itself.
            auto state = std::make_unique<BlowfishState>();
            for (int round = 0; round < 3; ++round)
                wrong += wrongReadings(samples, *state, backwards);
        };
        std::thread first(worker, false);
        std::thread second(worker, true);
        // Counted, not checked, inside the loop: a failed QCOMPARE returns at once, and destroying
        // a std::thread that has not been joined ends the program.
        int wrongHere = 0;
        for (int round = 0; round < 3; ++round) {
            for (const SealedSample& sample : samples) {
                if (!BlowfishSetKey(sample.key) ||
                    DecryptText(sample.stored, cp1252) != sample.plain)
                    ++wrongHere;
            }
        }
        first.join();
        second.join();
        QCOMPARE(wrong.load(), 0);
        QCOMPARE(wrongHere, 0);
    }

    void aStateOfItsOwnLeavesTheProcessKeyInForce() {
        const QString stored = EncryptText(QStringLiteral("under the window's key"), cp1252);
        BlowfishState own{};
        QVERIFY(BlowfishSetKey(own, TextToKeyBytes(QStringLiteral("ZZZZZZZZZZZZZZZZ"), cp1252)));
        QCOMPARE(DecryptText(stored, cp1252), QStringLiteral("under the window's key"));
        QVERIFY(DecryptText(stored, cp1252, own) != QStringLiteral("under the window's key"));
        // A key the cipher refuses leaves the state's own key in force, as it does globally.
        QByteArray block("12345678");
        // Enciphered before the refused key and deciphered after it, the block comes back only if
        // the tables in between are unchanged.
        EncryptBlockBytes(own, reinterpret_cast<std::uint8_t*>(block.data()));
        QVERIFY(!BlowfishSetKey(own, QByteArray(57, 'k')));
        DecryptBlockBytes(own, reinterpret_cast<std::uint8_t*>(block.data()));
        QCOMPARE(block, QByteArray("12345678"));
    }

    // Each of the 256 codes needs a character of its own, because enciphered bytes can take any
    // value and are stored as text.
    void codePageBytesAndCharacters() {
        for (int b = 0; b < 256; ++b) {
            const QChar c = cp1252.toChar(std::uint8_t(b));
            QCOMPARE(cp1252.toByte(c), std::optional<std::uint8_t>(std::uint8_t(b)));
        }
        QCOMPARE(cp1252.toChar(0x80), QChar(0x20AC));
        // The codes that windows-1252 leaves undefined map to the character of the same number, so
        // they too can be turned back.
        for (const int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
            QCOMPARE(cp1252.toChar(std::uint8_t(undefined)), QChar(undefined));
        QCOMPARE(cp1252.toBytes(QStringLiteral("Zoë €")), QByteArray("Zo\xEB \x80"));
        const CodePage latin1 = CodePage::named(QStringLiteral("ISO-8859-1"));
        QCOMPARE(latin1.toChar(0x80), QChar(0x80));
        QCOMPARE(CodePage::named(QStringLiteral("Windows-1252")).name(), cp1252.name());
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, CodePage::named(QStringLiteral("utf-8")));
    }

    void charactersTheCodePageCannotHold() {
        // The first misfit is reported: "ź" is missing from the code page as well, but "Ł" comes
        // earlier.
        QCOMPARE(cp1252.firstUnencodable(QStringLiteral("Łódź")), std::optional<QChar>(u'Ł'));
        QCOMPARE(cp1252.firstUnencodable(QStringLiteral("Café €5")), std::nullopt);
        try {
            EncryptText(QStringLiteral("zażółć"), cp1252);
            QFAIL("a character was lost");
        } catch (const CodePageError& error) {
            QCOMPARE(error.character(), QChar(u'ż'));
        }
    }

    void keyStrings() {
        static const QRegularExpression form(QStringLiteral("^[0-9A-Za-z]{16}$"));
        QSet<QString> seen;
        int digits = 0;
        for (int i = 0; i < 3000; ++i) {
            const QString key = randomKeyString();
            QVERIFY2(form.match(key).hasMatch(), qPrintable(key));
            seen.insert(key);
            const QByteArray bytes = TextToKeyBytes(key, cp1252);
            QCOMPARE(bytes.size(), 16);
            for (const char b : bytes) {
                // Codes 48 to 122 without 58 to 64 and 91 to 96 leave the digits and the plain
                // letters. After these checks, a code up to '9' can only be a digit.
                QVERIFY(b >= 48 && b <= 122);
                QVERIFY(!(b >= 58 && b <= 64) && !(b >= 91 && b <= 96));
                digits += (b <= '9');
            }
        }
        // Made back to back, within the same millisecond, keys still differ.
        QCOMPARE(seen.size(), 3000);
        // Each class is chosen with equal odds: a third of the characters are digits.
        QVERIFY2(digits > 15000 && digits < 17000, qPrintable(QString::number(digits)));
    }
};

QTEST_GUILESS_MAIN(TestFieldCipher)
#include "tst_fieldcipher.moc"
