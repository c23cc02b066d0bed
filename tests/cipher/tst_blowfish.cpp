/*
 * Checks the Blowfish block cipher against outside references, a file of test vectors and OpenSSL,
 * and then its own rules: key lengths, byte order, word arithmetic, the round function and the
 * start tables. The cipher keeps one process-wide key state, which outlives a test, so a test that
 * enciphers sets its key first. Blocks are 8 bytes and are enciphered in place; the helpers work
 * on copies so that the plain text is still there to compare with.
 */
#include "cipher/basBlfArrays.h"
#include "cipher/basBlowfish.h"
#include "cipher/basUnsignedWord.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <openssl/blowfish.h>

namespace {

// Writes the highest byte first: for 0x0123456789ABCDEF the shift is 56 at i = 0, giving 0x01, and
// 0 at i = 7, giving 0xEF.
QByteArray block(quint64 value) {
    QByteArray bytes(8, 0);
    for (int i = 0; i < 8; ++i)
        bytes[i] = char(value >> (56 - 8 * i));
    return bytes;
}

QByteArray encrypted(const QByteArray& plain) {
    QByteArray bytes = plain;
    EncryptBlockBytes(reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

// The key schedule is local, so the reference result owes nothing to the state under test.
QByteArray openSslEncrypted(const QByteArray& key, const QByteArray& plain) {
    BF_KEY schedule;
    BF_set_key(&schedule, int(key.size()), reinterpret_cast<const unsigned char*>(key.data()));
    QByteArray out(8, 0);
    BF_ecb_encrypt(reinterpret_cast<const unsigned char*>(plain.data()),
                   reinterpret_cast<unsigned char*>(out.data()), &schedule, BF_ENCRYPT);
    return out;
}

} // namespace

class TestBlowfish : public QObject {
    Q_OBJECT

  private slots:
    void publishedVectors_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("cipher");
        QFile file(qEnvironmentVariable("COFFERLY_TESTDATA") + "/blowfish-vectors.txt");
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        int line = 0;
        while (!file.atEnd()) {
            const QByteArray text = file.readLine().trimmed();
            // Counted before blank and comment lines are skipped, so that a row's name gives its
            // true line in the file.
            ++line;
            if (text.isEmpty() || text.startsWith('#'))
                continue;
            // The fields are parted by exactly one space; a second space would yield an empty part
            // and fail the count of three.
            const QList<QByteArray> parts = text.split(' ');
            QCOMPARE(parts.size(), 3);
            QTest::addRow("line %d", line)
                << QByteArray::fromHex(parts[0]) << QByteArray::fromHex(parts[1])
                << QByteArray::fromHex(parts[2]);
        }
    }
    void publishedVectors() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, cipher);
        QVERIFY(BlowfishSetKey(key));
        QCOMPARE(encrypted(plain).toHex(), cipher.toHex());
        QByteArray back = cipher;
        DecryptBlockBytes(reinterpret_cast<std::uint8_t*>(back.data()));
        QCOMPARE(back.toHex(), plain.toHex());
    }

    void sameAsOpenSslOverRandomKeys() {
        QRandomGenerator random(20261215);
        for (int round = 0; round < 3000; ++round) {
            // bounded(56) gives 0 to 55, so the key has 1 to 56 bytes, the whole range that is
            // accepted. The fixed seed makes a failing round repeatable.
            QByteArray key(1 + int(random.bounded(56)), 0);
            QByteArray plain(8, 0);
            random.fillRange(reinterpret_cast<quint32*>(plain.data()), 2);
            for (char& c : key)
                c = char(random.bounded(256));
            QVERIFY(BlowfishSetKey(key));
            QCOMPARE(encrypted(plain).toHex(), openSslEncrypted(key, plain).toHex());
        }
    }

    // The longest key, 56 bytes, is accepted; 57 bytes and none are refused. The same block must
    // encipher as before after each refusal, which shows that the earlier key is still in force.
    void keyLengthLimits() {
        const QByteArray first(56, 'k');
        const QByteArray plain = block(0x0123456789ABCDEF);
        QVERIFY(BlowfishSetKey(first));
        const QByteArray underFirst = encrypted(plain);
        QVERIFY(!BlowfishSetKey(QByteArray(57, 'x')));
        QCOMPARE(encrypted(plain), underFirst);
        QVERIFY(!BlowfishSetKey(QByteArray()));
        QCOMPARE(encrypted(plain), underFirst);
    }

    void settingAKeyAgainRestoresTheSameState() {
        const QByteArray a("first key 16 byt");
        QVERIFY(BlowfishSetKey(a));
        // A copy, not a reference, or it would change with the next key and the comparison would
        // prove nothing. The test fails if the schedule starts from the tables the previous key
        // left behind.
        const BlowfishState once = blowfishState();
        QVERIFY(BlowfishSetKey("another key"));
        encrypted(block(42));
        QVERIFY(BlowfishSetKey(a));
        QVERIFY(blowfishState().P == once.P);
        QVERIFY(blowfishState().S == once.S);
    }

    void byteFormIsBigEndian() {
        QVERIFY(BlowfishSetKey("endian"));
        // L stands for the first four bytes and R for the last four, each with its highest byte
        // first. Both calls change them in place, so deciphering starts from the enciphered pair.
        Word L = 0x00010203, R = 0x04050607;
        BlowfishEncipher(L, R);
        QByteArray bytes = QByteArray::fromHex("0001020304050607");
        EncryptBlockBytes(reinterpret_cast<std::uint8_t*>(bytes.data()));
        QCOMPARE(bytes.toHex(), (block((quint64(L) << 32) | R)).toHex());
        BlowfishDecipher(L, R);
        QCOMPARE(L, 0x00010203u);
        QCOMPARE(R, 0x04050607u);
    }

    void wordHelpers() {
        // Sums wrap at 32 bits: 0x80000000 twice is 2^32, which leaves 0. The conversions from a
        // double throw instead, at 4294967296 (2^32) and below zero.
        QCOMPARE(UnsignedAdd(0xFFFFFFFF, 1), 0u);
        QCOMPARE(UnsignedAdd(0x80000000, 0x80000000), 0u);
        QCOMPARE(ShiftWordLeft8(0xAABBCCDD), 0xBBCCDD00u);
        std::uint8_t a, b, c, d;
        BytesFromWord(0xAABBCCDD, a, b, c, d);
        QCOMPARE(WordFromBytes(a, b, c, d), 0xAABBCCDDu);
        QCOMPARE(a, std::uint8_t(0xAA));
        QCOMPARE(WordToUnsigned(0xFFFFFFFF), 4294967295.0);
        QCOMPARE(UnsignedToWord(4294967295.0), 0xFFFFFFFFu);
        QCOMPARE(UnsignedToWord(0.0), 0u);
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, UnsignedToWord(4294967296.0));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, UnsignedToWord(-1.0));
    }

    void roundFunctionUsesTheSBoxes() {
        QVERIFY(BlowfishSetKey("round"));
        const BlowfishState& s = blowfishState();
        // Four different byte values, so that each box is read at an index of its own: 1, 2, 3 and
        // 4 from the highest byte down. Bytes taken in another order would pick other entries.
        const Word x = 0x01020304;
        QCOMPARE(BlowfishRound(x), ((s.S[0][1] + s.S[1][2]) ^ s.S[2][3]) + s.S[3][4]);
    }

    void tableSelfCheckIsSilentWithCorrectTables() {
        // An empty result means no complaint. The call also puts the start tables back into the
        // state, as the values below show, so no key set earlier remains in force.
        QVERIFY(BlowfishInitTables().isEmpty());
        QCOMPARE(blowfishState().P[0], 0x243F6A88u);
        QCOMPARE(blowfishState().P[17], 0x8979FB1Bu);
        QCOMPARE(blowfishState().S[3][255], 0x3AC372E6u);
    }
};

QTEST_GUILESS_MAIN(TestBlowfish)
#include "tst_blowfish.moc"
