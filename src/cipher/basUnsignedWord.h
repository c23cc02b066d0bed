#pragma once

#include <cstdint>

// Unsigned 32-bit word helpers of the block cipher. All word arithmetic is modulo 2^32.
using Word = std::uint32_t;

constexpr Word WordFromBytes(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return Word(a) << 24 | Word(b) << 16 | Word(c) << 8 | Word(d);
}

constexpr void BytesFromWord(Word w, std::uint8_t& a, std::uint8_t& b, std::uint8_t& c,
                             std::uint8_t& d) {
    a = std::uint8_t(w >> 24);
    b = std::uint8_t(w >> 16);
    c = std::uint8_t(w >> 8);
    d = std::uint8_t(w);
}

constexpr Word ShiftWordLeft8(Word w) {
    return w << 8;
}

constexpr Word UnsignedAdd(Word a, Word b) {
    return a + b;
}

constexpr double WordToUnsigned(Word w) {
    return double(w);
}

// Fails with std::overflow_error below 0 or from 4294967296 on.
Word UnsignedToWord(double v);
