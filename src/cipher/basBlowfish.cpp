/*
 * Runs Blowfish on 8-byte blocks, in place. Setting a key rewrites all the P and S values of a
 * state; the block functions then only read them, so a key has to be accepted first. The overloads
 * without a state argument use the process-wide one, where a new key affects all later calls of
 * that kind.
 */
#include "cipher/basBlowfish.h"

#include "cipher/basBlfArrays.h"

namespace {

// The byte a is the most significant one. Additions wrap modulo 2^32, and their order with the
// exclusive-or must stay, since the two operations do not commute.
inline Word round(const BlowfishState& state, Word x) {
    std::uint8_t a, b, c, d;
    BytesFromWord(x, a, b, c, d);
    const Word y = UnsignedAdd(state.S[0][a], state.S[1][b]) ^ state.S[2][c];
    return UnsignedAdd(y, state.S[3][d]);
}

inline void encipher(const BlowfishState& state, Word& L, Word& R) {
    for (int i = 0; i < 16; i += 2) {
        L ^= state.P[i];
        R ^= round(state, L);
        R ^= state.P[i + 1];
        L ^= round(state, R);
    }
    const Word left = L ^ state.P[16];
    L = R ^ state.P[17];
    R = left;
}

// Mirrors encipher with the subkeys in reverse: the loop uses P[17] down to P[2], leaving P[1] and
// P[0] for the final step.
inline void decipher(const BlowfishState& state, Word& L, Word& R) {
    for (int i = 17; i > 1; i -= 2) {
        L ^= state.P[i];
        R ^= round(state, L);
        R ^= state.P[i - 1];
        L ^= round(state, R);
    }
    const Word left = L ^ state.P[1];
    L = R ^ state.P[0];
    R = left;
}

} // namespace

// The loops above run two rounds per pass without the swap; after sixteen rounds the halves are
// exchanged once, which is the same as the published swap-every-round form undone at the end.

Word BlowfishRound(Word x) {
    return round(blowfishState(), x);
}

void BlowfishEncipher(Word& L, Word& R) {
    encipher(blowfishState(), L, R);
}

void BlowfishDecipher(Word& L, Word& R) {
    decipher(blowfishState(), L, R);
}

bool BlowfishSetKey(const QByteArray& key) {
    return BlowfishSetKey(blowfishState(), key);
}

bool BlowfishSetKey(BlowfishState& state, const QByteArray& key) {
    const qsizetype n = key.size();
    // Tested before the tables are reloaded, because the reload already destroys the previous
    // subkeys.
    if (n < 1 || n > 56)
        return false;
    // The tables are constants of the program, checked once at start-up.
    BlowfishLoadInitialTables(state);
    // The key bytes repeat until all 18 subkeys are mixed: a three-byte key "abc" supplies "abca",
    // "bcab", "cabc" and so on. The index j therefore runs on across subkeys.
    qsizetype j = 0;
    for (Word& p : state.P) {
        Word d = 0;
        for (int k = 0; k < 4; ++k) {
            d = ShiftWordLeft8(d) | std::uint8_t(key[j]);
            j = (j + 1 == n) ? 0 : j + 1;
        }
        p ^= d;
    }
    // Starting from a zero block, each output is stored as two table values and is also the next
    // input. Later passes use the entries already replaced, so P must be filled before S, and in
    // this order. That takes 9 + 512 = 521 encipherments per key.
    Word L = 0, R = 0;
    for (int i = 0; i < 18; i += 2) {
        encipher(state, L, R);
        state.P[i] = L;
        state.P[i + 1] = R;
    }
    for (auto& box : state.S) {
        for (int entry = 0; entry < 256; entry += 2) {
            encipher(state, L, R);
            box[entry] = L;
            box[entry + 1] = R;
        }
    }
    return true;
}

void EncryptBlockBytes(std::uint8_t* block) {
    EncryptBlockBytes(blowfishState(), block);
}

void DecryptBlockBytes(std::uint8_t* block) {
    DecryptBlockBytes(blowfishState(), block);
}

void EncryptBlockBytes(const BlowfishState& state, std::uint8_t* block) {
    Word L = WordFromBytes(block[0], block[1], block[2], block[3]);
    Word R = WordFromBytes(block[4], block[5], block[6], block[7]);
    encipher(state, L, R);
    BytesFromWord(L, block[0], block[1], block[2], block[3]);
    BytesFromWord(R, block[4], block[5], block[6], block[7]);
}

// Uses the same byte order as EncryptBlockBytes, so that one undoes the other under the same
// state.
void DecryptBlockBytes(const BlowfishState& state, std::uint8_t* block) {
    Word L = WordFromBytes(block[0], block[1], block[2], block[3]);
    Word R = WordFromBytes(block[4], block[5], block[6], block[7]);
    decipher(state, L, R);
    BytesFromWord(L, block[0], block[1], block[2], block[3]);
    BytesFromWord(R, block[4], block[5], block[6], block[7]);
}
