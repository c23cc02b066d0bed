#pragma once

#include <QString>

// How hard a password is to guess, as the zxcvbn estimator rates it against dictionaries, names,
// keyboard patterns, dates and repeats (not by counting kinds of characters): one of five bands
// from its estimated guesses, and the time an attacker holding a slowly hashed copy would need at
// ten thousand guesses a second.
class PasswordStrength {
  public:
    enum Band { VeryWeak, Weak, Fair, Good, Strong };

    // A typed or stored password.
    static PasswordStrength of(const QString& password);
    // A password the generator drew: never rated lower than the bits of its draw say.
    static PasswordStrength ofGenerated(const QString& password, double drawnBits);
    // A password that takes 2^bits guesses.
    static PasswordStrength fromBits(double bits);

    Band band() const;
    double bits() const { return bits_; }
    // "Very weak", "Weak", "Fair", "Good" or "Strong".
    QString word() const { return word(band()); }
    static QString word(Band band);
    // "less than a second", "3 months", "centuries".
    QString timeToGuess() const;
    // "Good: 3 months to guess offline".
    QString summary() const;

  private:
    explicit PasswordStrength(double bits) : bits_(bits) {}

    double bits_;
};
