#pragma once

#include "basUnsignedWord.h"

#include <array>

// The cipher state: one for the whole process. It holds the last key that was accepted.
struct BlowfishState {
    std::array<Word, 18> P;
    std::array<std::array<Word, 256>, 4> S;
};

BlowfishState& blowfishState();

// Loads the initial values (the hexadecimal digits of pi), then checks that no S-box entry is
// zero; a zero entry is reported as "Zero value in S<box>,<entry>)".
void BlowfishInitTables();
