#include "basBlfArrays.h"

#include "core/MessageBox.h"

namespace {
#include "basBlfArraysTables.inc"
} // namespace

BlowfishState& blowfishState() {
    static BlowfishState state{InitialP, InitialS};
    return state;
}

void BlowfishInitTables() {
    BlowfishState& state = blowfishState();
    state.P = InitialP;
    state.S = InitialS;
    for (int box = 0; box < 4; ++box) {
        for (int entry = 0; entry < 256; ++entry) {
            if (state.S[box][entry] == 0)
                MessageBox::show(QStringLiteral("Zero value in S%1,%2)").arg(box).arg(entry));
        }
    }
}
