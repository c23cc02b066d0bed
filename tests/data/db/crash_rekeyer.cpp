// Re-keys a data file in turn (seal, change of password, unseal) until it is killed. After each
// re-key it prints the state it left and flushes it:
//   sealed A | sealed B | unsealed A | unsealed B
// Usage: crash_rekeyer <data file>

#include "cipher/CodePage.h"
#include "cipher/basBlowfishFns.h"
#include "data/db/RekeyCycle.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>

namespace {

using RekeyCycle::State;

// Finds which of the cycle's keys opens the file.
State openFile(DbConnection& db, const QString& path) {
    for (const QString& password : {RekeyCycle::PasswordA, RekeyCycle::PasswordB}) {
        const State sealed{true, password};
        try {
            db.open(path, RekeyCycle::keyFor(path, sealed));
            return sealed;
        } catch (const DbError&) {
        }
    }
    db.open(path, RekeyCycle::DatabasePassword);
    return {false, {}};
}

[[noreturn]] void rekeyForever(DbConnection& db, State state) {
    const CodePage codePage = CodePage::windows1252();
    AccountStore accounts(db, codePage, randomKeyString, SealedFile::light());
    const qint64 id = accounts.lastAccount().value().tableId;
    state.password = accounts.lastAccount().value().password.value();
    for (bool changeNext = true;;) {
        const State after = RekeyCycle::next(state, changeNext);
        const bool done =
            !state.sealed ? accounts.seal(state.password)
            : after.sealed
                ? accounts.changeCredentials(id, RekeyCycle::UserName, after.password, {})
                : accounts.unseal(state.password, RekeyCycle::DatabasePassword);
        if (!done)
            throw std::runtime_error("the account refused its own password");
        state = after;
        std::printf("%s\n", qPrintable(state.text()));
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: crash_rekeyer <data file>\n");
        return 2;
    }
    try {
        DbConnection db;
        rekeyForever(db, openFile(db, args.at(1)));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crash_rekeyer: %s\n", error.what());
        return 1;
    }
}
