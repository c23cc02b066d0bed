#include "data/health/PasswordStrength.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <sodium.h>
#include <zxcvbn.h>

namespace {

// The estimator's own bands: fewer than 10^3, 10^6, 10^8 and 10^10 guesses (with its margin of
// five) are Very weak, Weak, Fair and Good; more is Strong.
constexpr std::array<double, 4> BandLimits = {1e3 + 5, 1e6 + 5, 1e8 + 5, 1e10 + 5};

// An attacker who holds a copy of a slowly hashed password.
constexpr double GuessesPerSecond = 1e4;

QString count(double value, const char* unit) {
    const long long n = std::llround(value);
    QString text = QString::number(n) + u' ' + QLatin1StringView(unit);
    if (n != 1)
        text += u's';
    return text;
}

} // namespace

PasswordStrength PasswordStrength::of(const QString& password) {
    QByteArray utf8 = password.toUtf8();
    const double bits = ZxcvbnMatch(utf8.constData(), nullptr, nullptr);
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    return PasswordStrength(bits);
}

PasswordStrength PasswordStrength::ofGenerated(const QString& password, double drawnBits) {
    return PasswordStrength(std::max(of(password).bits(), drawnBits));
}

PasswordStrength PasswordStrength::fromBits(double bits) {
    return PasswordStrength(bits);
}

PasswordStrength::Band PasswordStrength::band() const {
    const double guesses = std::exp2(bits_);
    const auto above = std::find_if(BandLimits.begin(), BandLimits.end(),
                                    [guesses](double limit) { return guesses < limit; });
    return Band(above - BandLimits.begin());
}

QString PasswordStrength::word(Band band) {
    switch (band) {
    case VeryWeak:
        return QStringLiteral("Very weak");
    case Weak:
        return QStringLiteral("Weak");
    case Fair:
        return QStringLiteral("Fair");
    case Good:
        return QStringLiteral("Good");
    case Strong:
        break;
    }
    return QStringLiteral("Strong");
}

// Each unit is taken while the rounded count stays below the next unit, so that 59.7 minutes
// read "1 hour", not "60 minutes".
QString PasswordStrength::timeToGuess() const {
    struct Unit {
        const char* name;
        double seconds;
        double next; // how many of this unit make the next one
    };
    static constexpr double Day = 86400, Month = 31 * Day;
    static constexpr std::array<Unit, 6> Units = {{{"second", 1, 60},
                                                   {"minute", 60, 60},
                                                   {"hour", 3600, 24},
                                                   {"day", Day, 31},
                                                   {"month", Month, 12},
                                                   {"year", 12 * Month, 100}}};
    const double seconds = std::exp2(bits_) / GuessesPerSecond;
    // Compared as reals: a long password's time does not fit in a whole number.
    if (std::round(seconds) < 1)
        return QStringLiteral("less than a second");
    for (const Unit& unit : Units) {
        if (std::round(seconds / unit.seconds) < unit.next)
            return count(seconds / unit.seconds, unit.name);
    }
    return QStringLiteral("centuries");
}

QString PasswordStrength::summary() const {
    return QStringLiteral("%1: %2 to guess offline").arg(word(), timeToGuess());
}
