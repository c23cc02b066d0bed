/*
 * Narrows a double to a 32-bit word, dropping any fraction.
 */
#include "cipher/basUnsignedWord.h"

#include <stdexcept>

Word UnsignedToWord(double v) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(v >= 0.0 && v < 4294967296.0))
        throw std::overflow_error("Overflow");
    return Word(v);
}
