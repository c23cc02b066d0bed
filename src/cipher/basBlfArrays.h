#pragma once

#include "cipher/basUnsignedWord.h"

#include <QStringList>
#include <array>

// The cipher state: one for the whole process. It holds the last key that was accepted.
struct BlowfishState {
    std::array<Word, 18> P;
    std::array<std::array<Word, 256>, 4> S;
};

BlowfishState& blowfishState();

// Loads the initial values (the hexadecimal digits of pi).
void BlowfishLoadInitialTables();

// Loads the initial values, then checks that no S-box entry is zero. The result holds one
// message "Zero value in S<box>,<entry>)" for each zero entry; the caller shows them.
QStringList BlowfishInitTables();
