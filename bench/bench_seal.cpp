// The cost of a sealed data file: one derivation of its key from the password with the costs a
// file is sealed with, and one lock and login through the window (the lock closes the file and
// wipes its key; the login derives the key again from the typed password, opens the file,
// checks the account row and reads the lists):
//   build/bench/bench_seal

#include "cipher/basBlowfishFns.h"
#include "data/books/AccountStore.h"
#include "data/db/DataFile.h"
#include "data/db/SealedFile.h"
#include "ui/start/AppServices.h"
#include "ui/start/LoginFrame.h"
#include "ui/window/Form4.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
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

// A vault sealed with the standard costs, the window on it logged out as at start.
struct SealedVault {
    QTemporaryDir dir;
    AppServices services;
    std::unique_ptr<Form4> form;

    SealedVault() {
        services.folder = dir.path();
        const QString path = services.dataFilePath();
        DataFile::make(path, services.settings.databasePassword);
        DbConnection& db = services.dbConnection;
        db.open(path, services.settings.databasePassword);
        AccountStore accounts(db, services.codePage, randomKeyString);
        accounts.acceptAgreement(QDateTime::currentDateTime());
        accounts.addAccount(UserName, Password, {});
        accounts.seal(Password);
        db.close();
        form = std::make_unique<Form4>(services);
    }
};

void LockAndLogin(benchmark::State& state) {
    SealedVault vault;
    Form4& form = *vault.form;
    for (auto _ : state) {
        form.Timer4_Timer();
        form.frameLogin->txtLoginName->setText(UserName);
        form.frameLogin->txtLoginPass->setText(Password);
        form.frameLogin->cmdLogin_Click();
    }
    if (!vault.services.dbConnection.isOpen())
        state.SkipWithError("the login did not open the data file");
}

} // namespace

BENCHMARK(Derivation)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(LockAndLogin)->Unit(benchmark::kMillisecond)->MinTime(3);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
