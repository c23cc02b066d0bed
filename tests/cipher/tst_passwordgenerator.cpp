/*
 * Draws passwords under several option sets and checks each one against the options that asked for
 * it. One data-driven test takes 500 proposals per row and compares them with the generator's
 * alphabet, the Windows-1252 code page and the requested classes. Two further tests pin the
 * refused inputs and the entropy formula.
 */
#include "cipher/CodePage.h"
#include "cipher/PasswordGenerator.h"

#include <QSet>
#include <QTest>

using PasswordGenerator::Options;

class TestPasswordGenerator : public QObject {
    Q_OBJECT

  private slots:
    void proposalsHonourTheOptions_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<bool>("lower");
        QTest::addColumn<bool>("digits");
        QTest::addColumn<bool>("symbols");
        QTest::addColumn<bool>("excludeLookAlike");
        QTest::newRow("default") << 20 << true << true << true << true << false;
        // The rows reach both accepted limits, 8 and 128; the next test shows 7 and 129 refused.
        QTest::newRow("shortest, digits only") << 8 << false << false << true << false << false;
        QTest::newRow("longest, no look-alikes") << 128 << true << true << true << true << true;
        QTest::newRow("letters, no look-alikes") << 12 << true << true << false << false << true;
        QTest::newRow("symbols only") << 16 << false << false << false << true << false;
    }
    void proposalsHonourTheOptions() {
        QFETCH(int, length);
        Options options;
        options.length = length;
        QFETCH(bool, upper);
        QFETCH(bool, lower);
        QFETCH(bool, digits);
        QFETCH(bool, symbols);
        QFETCH(bool, excludeLookAlike);
        options.upper = upper;
        options.lower = lower;
        options.digits = digits;
        options.symbols = symbols;
        options.excludeLookAlike = excludeLookAlike;
        const QString alphabet = PasswordGenerator::alphabet(options);
        const CodePage cp1252 = CodePage::windows1252();
        QSet<QString> seen;
        for (int draw = 0; draw < 500; ++draw) {
            const QString password = PasswordGenerator::generate(options);
            QCOMPARE(password.size(), length);
            QVERIFY(!cp1252.firstUnencodable(password));
            for (const QChar c : password) {
                QVERIFY2(alphabet.contains(c), qPrintable(password));
                // The look-alikes are spelled out here instead of being derived from alphabet(),
                // so one left in the alphabet still fails.
                if (excludeLookAlike)
                    QVERIFY2(!QStringLiteral("Il1|O0").contains(c), qPrintable(password));
            }
            const auto has = [&](auto test) {
                return std::any_of(password.begin(), password.end(), test);
            };
            // Equality works both ways: a class switched off must be absent, and one switched on
            // must occur in every draw. Independent picks from the alphabet would not be enough:
            // 20 characters out of 94, 10 of them digits, miss every digit in (84/94)^20, about 11
            // %, of draws.
            QCOMPARE(has([](QChar c) { return c.isUpper(); }), upper);
            QCOMPARE(has([](QChar c) { return c.isLower(); }), lower);
            QCOMPARE(has([](QChar c) { return c.isDigit(); }), digits);
            QCOMPARE(has([](QChar c) { return !c.isLetterOrNumber(); }), symbols);
            seen.insert(password);
        }
        QCOMPARE(seen.size(), 500); // fresh every time
    }

    void noClassOrALengthOutOfRangeProposesNothing() {
        Options none;
        none.upper = none.lower = none.digits = none.symbols = false;
        QVERIFY(PasswordGenerator::generate(none).isEmpty());
        QCOMPARE(PasswordGenerator::entropyBits(none), 0.0);
        // Only the length changes and the classes keep their defaults, so the empty result comes
        // from the length alone.
        Options tooShort;
        tooShort.length = 7;
        QVERIFY(PasswordGenerator::generate(tooShort).isEmpty());
        Options tooLong;
        tooLong.length = 129;
        QVERIFY(PasswordGenerator::generate(tooLong).isEmpty());
    }

    void strengthIsTheLengthTimesTheBitsPerCharacter() {
        Options digits;
        digits.upper = digits.lower = digits.symbols = false;
        digits.length = 10;
        // Ten digits give 10 * log2(10) = 33.219 bits; both sides are scaled by 100 and round to
        // 3322, which avoids comparing raw doubles.
        QCOMPARE(qRound(PasswordGenerator::entropyBits(digits) * 100), qRound(1000 * 3.3219281));
        QCOMPARE(PasswordGenerator::alphabet(Options{}).size(), 26 + 26 + 10 + 32);
    }
};

QTEST_GUILESS_MAIN(TestPasswordGenerator)
#include "tst_passwordgenerator.moc"
