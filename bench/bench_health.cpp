// The check of the passwords book, per 1,000 entries: reading the stored entries on the window's
// thread, and decrypting and rating them on the worker (one core), for a book of 10,000 entries
// of typed, reused and generated passwords:
//   build/bench/bench_health

#include "cipher/CodePage.h"
#include "cipher/PasswordGenerator.h"
#include "cipher/basBlowfishFns.h"
#include "data/books/BookStore.h"
#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "data/health/PasswordHealth.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Entries = 10000;
const CodePage Cp1252 = CodePage::windows1252();

// A third typed words and names, a third shared among a few sites, a third drawn by the
// generator.
QString passwordFor(int i) {
    static const QStringList typed = {"password",   "jennifer",   "Tr0ub4dour&3",
                                      "1991-12-25", "qwertyuiop", "correct horse battery staple"};
    switch (i % 3) {
    case 0:
        return typed.at(i % typed.size()) + QString::number(i);
    case 1:
        return QStringLiteral("shared-secret-%1").arg(i % 50);
    default:
        return PasswordGenerator::generate(PasswordGenerator::Options{});
    }
}

struct Fixture {
    QTemporaryDir dir;
    DbConnection db;

    Fixture() {
        const QString path = dir.filePath(QStringLiteral("cfdb.mdb"));
        DataFile::make(path, QStringLiteral("pw"));
        db.open(path, QStringLiteral("pw"));
        BookStore store(db, Books::passwords(), Cp1252, randomKeyString);
        db.execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < Entries; ++i) {
            BookRecord record;
            record.set(QStringLiteral("z_c"), (i % 7 ? QStringLiteral("https://site%1.example")
                                                     : QStringLiteral("http://site%1.example"))
                                                  .arg(i));
            record.set(QStringLiteral("z_a"), QStringLiteral("user%1@mail.example").arg(i));
            record.set(QStringLiteral("z_b"), passwordFor(i));
            store.insert(record);
        }
        db.execute(QStringLiteral("COMMIT"));
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// Seconds per 1,000 entries (the counter prints "52.3m" for 52.3 ms).
void perThousand(benchmark::State& state) {
    state.counters["s_per_1000_entries"] =
        benchmark::Counter(double(Entries) / 1000, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void ReadEntries(benchmark::State& state) {
    DbConnection& db = fixture().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(PasswordHealth::read(db));
    perThousand(state);
}
BENCHMARK(ReadEntries)->Unit(benchmark::kMillisecond);

void DecryptAndRate(benchmark::State& state) {
    const QList<SealedEntry> entries = PasswordHealth::read(fixture().db);
    PasswordHealth health(Cp1252);
    for (auto _ : state)
        benchmark::DoNotOptimize(health.analyse(entries, std::stop_token()));
    perThousand(state);
}
BENCHMARK(DecryptAndRate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
