// The cost of a sealed data file: one derivation of its key from the password with the costs a
// file is sealed with, and one lock and login (the file closed and its key wiped, then the key
// derived again from the typed password, the file opened and the account row checked):
//   build/bench/bench_seal

#include "cipher/CodePage.h"
#include "cipher/basBlowfishFns.h"
#include "data/books/AccountStore.h"
#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "data/db/SealedFile.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString UserName = QStringLiteral("owner");
const QString Password = QStringLiteral("Lantern-Oak-91");

void Derivation(benchmark::State& state) {
    const SealedFile::Profile& profile = SealedFile::standard();
    for (auto _ : state)
        benchmark::DoNotOptimize(SealedFile::newKey(Password, profile).size());
    state.counters["MiB"] = double(profile.memLimit >> 20);
    state.counters["passes"] = double(profile.opsLimit);
}

void LockAndLogin(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(DataFile::FileName);
    const CodePage codePage = CodePage::windows1252();
    DataFile::make(path, QStringLiteral("FigLamp%28"));
    DbConnection db;
    db.open(path, QStringLiteral("FigLamp%28"));
    AccountStore accounts(db, codePage, randomKeyString);
    accounts.acceptAgreement(QDateTime::currentDateTime());
    accounts.addAccount(UserName, Password, {});
    if (!accounts.seal(Password))
        state.SkipWithError("the vault could not be sealed");
    for (auto _ : state) {
        db.close();
        db.open(path, SealedFile::keyFor(path, Password));
        benchmark::DoNotOptimize(accounts.passwordMatches(UserName, Password));
    }
}

} // namespace

BENCHMARK(Derivation)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(LockAndLogin)->Unit(benchmark::kMillisecond)->MinTime(3);

BENCHMARK_MAIN();
