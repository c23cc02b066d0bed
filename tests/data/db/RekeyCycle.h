#pragma once

#include "data/books/AccountStore.h"
#include "data/db/DbConnection.h"
#include "data/db/DbError.h"
#include "data/db/SealedFile.h"

#include <QString>

// The re-keys the crash rekeyer makes in turn, shared with the test that kills it: an unsealed
// file is sealed with the account's password, a sealed one gets the other password, then it is
// unsealed, and so on. The user name never changes.
namespace RekeyCycle {

inline const QString UserName = QStringLiteral("owner");
inline const QString DatabasePassword = QStringLiteral("FigLamp%28");
inline const QString PasswordA = QStringLiteral("Amber Lock 1");
inline const QString PasswordB = QStringLiteral("Birch Gate 2");

// Whether the file is sealed, and the account's password (which seals a sealed file).
struct State {
    bool sealed = false;
    QString password;

    bool operator==(const State&) const = default;
    QString text() const {
        return QStringLiteral("%1 %2").arg(sealed ? "sealed" : "unsealed",
                                           password == PasswordA ? "A" : "B");
    }
};

inline QString otherPassword(const QString& password) {
    return password == PasswordA ? PasswordB : PasswordA;
}

// The state after the next re-key. `changeNext` says whether a sealed file gets the other
// password or is unsealed; it flips with each of those two.
inline State next(const State& state, bool& changeNext) {
    if (!state.sealed)
        return {true, state.password};
    const bool change = changeNext;
    changeNext = !changeNext;
    return change ? State{true, otherPassword(state.password)} : State{false, state.password};
}

// The key that opens the file in the state: the password through the file's salt when sealed,
// the database password otherwise.
inline FileKey keyFor(const QString& path, const State& state) {
    return state.sealed ? SealedFile::keyFor(path, state.password)
                        : FileKey::passphrase(DatabasePassword);
}

} // namespace RekeyCycle
