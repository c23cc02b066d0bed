#pragma once

#include "cipher/basUnsignedWord.h"

#include <QStringList>
#include <array>

// A cipher state: the subkeys of the last key that was accepted. The window's thread uses the one
// process-wide state; a worker thread that decrypts beside it keeps a state of its own.
struct BlowfishState {
    std::array<Word, 18> P;
    std::array<std::array<Word, 256>, 4> S;
};

BlowfishState& blowfishState();

// Loads the initial values (the hexadecimal digits of pi), into the process-wide state or into
// the given one.
void BlowfishLoadInitialTables();
void BlowfishLoadInitialTables(BlowfishState& state);

// Loads the initial values, then checks that no S-box entry is zero. The result holds one
// message "Zero value in S<box>,<entry>)" for each zero entry; the caller shows them.
QStringList BlowfishInitTables();
