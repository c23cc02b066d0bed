/*
 * Keeps the process-wide Blowfish state and resets it, or a state passed in, to the initial
 * tables.
 */
#include "cipher/basBlfArrays.h"

namespace {
#include "cipher/basBlfArraysTables.inc"
} // namespace

// Created on the first call, already holding the initial tables. Callers share the returned
// reference without a lock.
BlowfishState& blowfishState() {
    static BlowfishState state{InitialP, InitialS};
    return state;
}

void BlowfishLoadInitialTables() {
    BlowfishLoadInitialTables(blowfishState());
}

void BlowfishLoadInitialTables(BlowfishState& state) {
    state.P = InitialP;
    state.S = InitialS;
}

// The reload discards the subkeys in the process-wide state, so a key must be set again before
// further encryption.
QStringList BlowfishInitTables() {
    BlowfishLoadInitialTables();
    QStringList zeroEntries;
    const BlowfishState& state = blowfishState();
    for (int box = 0; box < 4; ++box) {
        for (int entry = 0; entry < 256; ++entry) {
            if (state.S[box][entry] == 0)
                zeroEntries << QStringLiteral("Zero value in S%1,%2)").arg(box).arg(entry);
        }
    }
    return zeroEntries;
}
