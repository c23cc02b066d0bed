/*
 * Proposes random passwords by drawing whole candidates and discarding those that lack a wanted
 * kind of character. The options first become one string per chosen class; joined, these form the
 * alphabet that is drawn from and whose size gives the entropy. The separate strings are kept for
 * the check on each candidate. No state is shared between calls.
 */
#include "cipher/PasswordGenerator.h"

#include <QList>
#include <cmath>
#include <random>

namespace {

const QString Upper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString Lower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString Digits = QStringLiteral("0123456789");
const QString Symbols = QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
const QString LookAlike = QStringLiteral("Il1|O0oB8S5Z2`'\".,;:");

QList<QString> classes(const PasswordGenerator::Options& options) {
    QList<QString> chosen;
    for (const auto& [wanted, characters] :
         {std::pair{options.upper, Upper}, std::pair{options.lower, Lower},
          std::pair{options.digits, Digits}, std::pair{options.symbols, Symbols}}) {
        if (!wanted)
            continue;
        QString kept = characters;
        // No class is emptied by this: the digits keep 3, 4, 6, 7 and 9, and the other classes
        // keep more. The complete alphabet shrinks from 94 to 74 characters.
        if (options.excludeLookAlike)
            kept.removeIf([](QChar c) { return LookAlike.contains(c); });
        chosen << kept;
    }
    return chosen;
}

QChar pick(const QString& characters, std::random_device& source) {
    // Both bounds are inclusive, hence the minus one. The characters must not be empty, which
    // generate checks before its first draw.
    std::uniform_int_distribution<qsizetype> index(0, characters.size() - 1);
    return characters.at(index(source));
}

} // namespace

QString PasswordGenerator::alphabet(const Options& options) {
    return classes(options).join(QString());
}

// Every position is drawn from the whole alphabet; a proposal that misses a chosen class is
// drawn again, which keeps the draw uniform over the passwords that have every class.
QString PasswordGenerator::generate(const Options& options) {
    const QList<QString> chosen = classes(options);
    const QString all = chosen.join(QString());
    if (all.isEmpty() || options.length < MinLength || options.length > MaxLength)
        return QString();
    std::random_device source;
    // The loop can finish because no chosen class is empty and MinLength, 8, exceeds the four
    // possible classes, so a fitting password always exists.
    for (;;) {
        QString password;
        password.reserve(options.length);
        for (int i = 0; i < options.length; ++i)
            password += pick(all, source);
        const bool hasEveryClass = std::all_of(chosen.begin(), chosen.end(), [&](const QString& c) {
            return std::any_of(password.begin(), password.end(),
                               [&](QChar ch) { return c.contains(ch); });
        });
        if (hasEveryClass)
            return password;
    }
}

// With the default options this is 20 * log2(94), about 131 bits. The length is not checked
// against the permitted range here.
double PasswordGenerator::entropyBits(const Options& options) {
    const qsizetype size = alphabet(options).size();
    return size == 0 ? 0.0 : options.length * std::log2(double(size));
}
