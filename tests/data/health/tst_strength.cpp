/*
 * Checks how PasswordStrength turns guesses into a band, a word and a time. Passwords go in
 * through of(), plain bits through fromBits(), and drawn passwords through ofGenerated(), which
 * also takes the bits of the draw. The tables of limits and times work backwards: a row gives
 * guesses or seconds, the helpers turn them into bits, and fromBits() has to lead back to the
 * expected result. The tests share no state, so their order does not matter.
 */
#include "cipher/PasswordGenerator.h"
#include "data/health/PasswordStrength.h"

#include <QTest>
#include <cmath>

namespace {

using Band = PasswordStrength::Band;

// The bits of a password that takes the given number of guesses.
double bitsFor(double guesses) {
    // One guess is 0 bits and 1024 guesses are 10 bits.
    return std::log2(guesses);
}

// The guesses that an attacker makes at ten thousand a second in the given time.
double guessesIn(double seconds) {
    // Three days are 259200 seconds, so 2.592e9 guesses or about 31.3 bits.
    return seconds * 1e4;
}

} // namespace

class TestStrength : public QObject {
    Q_OBJECT

  private slots:
    // The estimator's own published examples. Where its ports differ by a band, the row allows
    // both; the point of each example holds in either.
    void publishedExamples_data() {
        QTest::addColumn<QString>("password");
        // Bands are given as numbers, from 0 for Very weak to 4 for Strong. Where lowest and
        // highest are equal, only that band passes.
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        QTest::newRow("common password") << "password" << 0 << 0;
        QTest::newRow("common, capital and digit") << "Password1" << 0 << 0;
        QTest::newRow("leet on a dictionary word") << "Tr0ub4dour&3" << 2 << 3;
        QTest::newRow("four common words") << "correct horse battery staple" << 4 << 4;
        QTest::newRow("four words run together") << "correcthorsebatterystaple" << 4 << 4;
        QTest::newRow("date") << "1991-12-25" << 1 << 1;
        QTest::newRow("date, other order") << "12/25/1991" << 1 << 1;
        QTest::newRow("keyboard walk") << "zxcvbn" << 0 << 0;
        QTest::newRow("keyboard walk, whole row") << "qwertyuiop" << 0 << 1;
        QTest::newRow("name") << "jennifer" << 0 << 0;
        QTest::newRow("first and last name") << "briansmith" << 0 << 0;
        QTest::newRow("word and repeats") << "D0g.................." << 0 << 1;
        QTest::newRow("sequences") << "abcdefghijk987654321" << 0 << 1;
        QTest::newRow("random letters") << "rWibMFACxAUGZmxhVncy" << 4 << 4;
        QTest::newRow("empty") << "" << 0 << 0;
    }
    void publishedExamples() {
        QFETCH(QString, password);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        const PasswordStrength strength = PasswordStrength::of(password);
        // The message gives the word and the bits, since a failed range check alone would not say
        // which band came out.
        QVERIFY2(
            strength.band() >= lowest && strength.band() <= highest,
            qPrintable(QStringLiteral("%1 (%2 bits)").arg(strength.word()).arg(strength.bits())));
    }

    // The comic's point: four common words beat a leet-spelled word with a digit and a symbol.
    void wordsBeatLeet() {
        // The 20 bits on top ask for a clear lead: 2^20 is about a million times as many guesses.
        QVERIFY(PasswordStrength::of(QStringLiteral("correct horse battery staple")).bits() >
                PasswordStrength::of(QStringLiteral("Tr0ub4dour&3")).bits() + 20);
    }

    void generatedPasswordOfTwentyCharacters() {
        const PasswordGenerator::Options options;
        // The expected bands below are meant for this length, so a changed default shows up here
        // first.
        QCOMPARE(options.length, 20);
        const QString drawn = PasswordGenerator::generate(options);
        QCOMPARE(PasswordStrength::of(drawn).band(), Band::Strong);
        QCOMPARE(
            PasswordStrength::ofGenerated(drawn, PasswordGenerator::entropyBits(options)).band(),
            Band::Strong);
    }

    // Eight drawn digits can look like a date to the estimator; the draw still had 26.6 bits.
    void generatedNeverRatedBelowItsBits() {
        PasswordGenerator::Options digits;
        digits.length = 8;
        // With these three kinds off, only digits are left to draw from.
        digits.upper = digits.lower = digits.symbols = false;
        const double bits = PasswordGenerator::entropyBits(digits);
        // A fixed text stands in for the draw, because a random one would seldom read as a date,
        // here 1985-12-23.
        const QString drawnLikeADate = QStringLiteral("19851223");
        QVERIFY(PasswordStrength::of(drawnLikeADate).band() < Band::Fair);
        // Eight digits allow 10^8 passwords. That is still below the limit of 10^8 plus 5, so the
        // bits give Fair and not Good.
        QCOMPARE(PasswordStrength::ofGenerated(drawnLikeADate, bits).band(), Band::Fair);
        QCOMPARE(PasswordStrength::ofGenerated(drawnLikeADate, bits).bits(), bits);
        // The estimate stays when it says more than the bits.
        const QString phrase = QStringLiteral("correct horse battery staple");
        // Ten bits are far below the estimate for four words, so ofGenerated() has to return the
        // higher of its two values.
        QCOMPARE(PasswordStrength::ofGenerated(phrase, 10).bits(),
                 PasswordStrength::of(phrase).bits());
        for (int length : {8, 12, 16, 20}) {
            for (bool symbols : {false, true}) {
                PasswordGenerator::Options options;
                options.length = length;
                options.symbols = symbols;
                const double drawnBits = PasswordGenerator::entropyBits(options);
                const QString drawn = PasswordGenerator::generate(options);
                // The password is drawn anew on each run, so this compares with a lower bound that
                // must hold for whatever is drawn.
                QVERIFY(PasswordStrength::ofGenerated(drawn, drawnBits).band() >=
                        PasswordStrength::fromBits(drawnBits).band());
            }
        }
    }

    // The estimator's limits: fewer than 10^3, 10^6, 10^8, 10^10 guesses (each plus 5).
    void bandLimits_data() {
        QTest::addColumn<double>("guesses");
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("word");
        QTest::newRow("one guess") << 1.0 << 0 << "Very weak";
        // The first limit is 1005, so 1004 falls below it and 1006 above. No row sits exactly on a
        // limit, where the way through log2 and back could round to either side.
        QTest::newRow("just under 10^3") << 1004.0 << 0 << "Very weak";
        QTest::newRow("10^3") << 1006.0 << 1 << "Weak";
        QTest::newRow("just under 10^6") << 1e6 << 1 << "Weak";
        QTest::newRow("10^6") << 1e6 + 6 << 2 << "Fair";
        QTest::newRow("10^8") << 1e8 + 6 << 3 << "Good";
        QTest::newRow("just under 10^10") << 1e10 << 3 << "Good";
        QTest::newRow("10^10") << 1e10 + 6 << 4 << "Strong";
        // Far more guesses than a 64-bit integer can hold, so the limits must be compared as
        // floating point.
        QTest::newRow("2^128") << std::exp2(128) << 4 << "Strong";
    }
    void bandLimits() {
        QFETCH(double, guesses);
        QFETCH(int, band);
        QFETCH(QString, word);
        const PasswordStrength strength = PasswordStrength::fromBits(bitsFor(guesses));
        QCOMPARE(int(strength.band()), band);
        QCOMPARE(strength.word(), word);
    }

    void timeToGuess_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("time");
        QTest::newRow("one guess") << 1e-4 << "less than a second";
        QTest::newRow("under half a second") << 0.4 << "less than a second";
        QTest::newRow("one second") << 1.0 << "1 second";
        // Times are rounded to the nearest unit: 0.7 becomes 1 second, while 0.4 above stays less
        // than a second.
        QTest::newRow("rounded up to a second") << 0.7 << "1 second";
        QTest::newRow("seconds") << 42.0 << "42 seconds";
        QTest::newRow("minutes") << 150.0 << "3 minutes";
        QTest::newRow("an hour") << 3600.0 << "1 hour";
        // 59.7 minutes round to 60, which must move on to the next unit and not read as 60
        // minutes.
        QTest::newRow("rounded up to an hour") << 59.7 * 60 << "1 hour";
        QTest::newRow("days") << 3 * 86400.0 << "3 days";
        // A month counts as 31 days and a year as twelve such months, which makes the 372 days of
        // the next row.
        QTest::newRow("months") << 2 * 31 * 86400.0 << "2 months";
        QTest::newRow("years") << 10 * 372 * 86400.0 << "10 years";
        QTest::newRow("centuries") << 1e12 << "centuries";
        // 1e30 seconds do not fit in a 64-bit integer, so the answer must not depend on a
        // conversion to one.
        QTest::newRow("beyond any whole number") << 1e30 << "centuries";
    }
    void timeToGuess() {
        QFETCH(double, seconds);
        QFETCH(QString, time);
        QCOMPARE(PasswordStrength::fromBits(bitsFor(guessesIn(seconds))).timeToGuess(), time);
    }

    void summaryNamesTheWordAndTheTime() {
        // 2.592e9 guesses lie between 10^8 and 10^10, hence Good.
        QCOMPARE(PasswordStrength::fromBits(bitsFor(guessesIn(3 * 86400.0))).summary(),
                 QStringLiteral("Good: 3 days to guess offline"));
        QCOMPARE(PasswordStrength::of(QStringLiteral("password")).summary(),
                 QStringLiteral("Very weak: less than a second to guess offline"));
    }

    // Letters beyond ASCII reach the estimator as UTF-8, not cut off or lost.
    void lettersBeyondAscii() {
        const PasswordStrength accented = PasswordStrength::of(QStringLiteral("Zoë"));
        // If the last letter were dropped on the way, both passwords would be rated alike, so the
        // comparison is strict.
        QVERIFY(accented.bits() > PasswordStrength::of(QStringLiteral("Zo")).bits());
    }
};

QTEST_GUILESS_MAIN(TestStrength)
#include "tst_strength.moc"
