#pragma once

#include <QString>

// Proposals for new passwords, drawn from the same secure source as the key strings.
namespace PasswordGenerator {

struct Options {
    int length = 20; // 8 to 128
    bool upper = true;
    bool lower = true;
    bool digits = true;
    bool symbols = true;
    // Leaves out characters that are easily taken for one another: I l 1 | O 0 and the like.
    bool excludeLookAlike = false;
};

inline constexpr int MinLength = 8;
inline constexpr int MaxLength = 128;

// The characters a password may be made of under the options; all of them are ASCII, so every
// code page holds them.
QString alphabet(const Options& options);

// A password of the options' length with at least one character of every chosen class. Empty
// when no class is chosen or the length is out of range.
QString generate(const Options& options);

// The strength of a password drawn uniformly from the alphabet, in bits.
double entropyBits(const Options& options);

} // namespace PasswordGenerator
