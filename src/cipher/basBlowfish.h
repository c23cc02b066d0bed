#pragma once

#include "cipher/basUnsignedWord.h"

#include <QByteArray>
#include <cstdint>

struct BlowfishState;

// Blowfish in its published form, one 8-byte block at a time, under the one process-wide key.
// The overloads that take a state work under that state's key instead, for a worker thread.

// Accepts a key of 1 to 56 bytes and returns true; any other length returns false and leaves
// the key in force unchanged.
[[nodiscard]] bool BlowfishSetKey(const QByteArray& key);
[[nodiscard]] bool BlowfishSetKey(BlowfishState& state, const QByteArray& key);

Word BlowfishRound(Word x);
void BlowfishEncipher(Word& L, Word& R);
void BlowfishDecipher(Word& L, Word& R);

// Bytes 0 to 3 are the left half and 4 to 7 the right half, most significant byte first.
void EncryptBlockBytes(std::uint8_t* block);
void DecryptBlockBytes(std::uint8_t* block);
void EncryptBlockBytes(const BlowfishState& state, std::uint8_t* block);
void DecryptBlockBytes(const BlowfishState& state, std::uint8_t* block);
