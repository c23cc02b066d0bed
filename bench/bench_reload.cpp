// The reload of all lists with 10,000 rows in each of the six books, against a plain scan of
// the same six queries on the same connection; and the resident memory that the loaded lists
// add to the program, against the data file's size:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_reload

#include "bench_ratio.h"
#include "data/books/BookStore.h"
#include "data/db/DataFile.h"
#include "ui/start/App.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <unistd.h>

namespace {

constexpr int RowsPerBook = 10000;

struct Fixture {
    QTemporaryDir dir;
    App app;
    std::unique_ptr<Form4> form;

    Fixture() {
        app.folder = dir.path();
        DataFile::make(app.dataFilePath(), app.settings.databasePassword);
        app.dbConnection.open(app.dataFilePath(), app.settings.databasePassword);
        DbConnection& db = app.dbConnection;
        db.execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < RowsPerBook; ++i) {
            const QString title = QStringLiteral("Entry %1").arg((i * 7919) % RowsPerBook);
            const QByteArray key(16, 'k');
            db.execute(QStringLiteral("INSERT INTO tbl_A (z_a, z_b, z_c, z_d, z_e, z_f) VALUES "
                                      "('cipher-user', 'cipher-password', ?, 'comment', ?, ?)"),
                       {title, key, key});
            db.execute(QStringLiteral("INSERT INTO tbl_B (z_a, z_b, z_d, z_e, z_f) VALUES "
                                      "(?, 'cipher-number', 'cipher-comment', ?, ?)"),
                       {title, key, key});
            db.execute(QStringLiteral("INSERT INTO tbl_C (z_a, z_b, z_c, z_d, z_f) VALUES "
                                      "(?, 'cipher-address', ?, 'cipher-comment', ?)"),
                       {title, key, key});
            db.execute(QStringLiteral("INSERT INTO tbl_D (z_a, z_b, z_c, z_g, z_h, z_k) VALUES "
                                      "(?, 'cipher-street', 'Springfield', 'cipher-name', ?, ?)"),
                       {title, key, key});
            db.execute(QStringLiteral("INSERT INTO tblNotes (z_Title, z_Note, z_Date) VALUES "
                                      "(?, 'A note of a line or two.', '2026-12-15')"),
                       {title});
            db.execute(QStringLiteral("INSERT INTO tblBusinessCards (z_FName, z_LName, z_Company) "
                                      "VALUES ('Jo', ?, 'Company')"),
                       {title});
        }
        db.execute(QStringLiteral("COMMIT"));
        // A fresh connection, so that the engine's page cache starts empty as at start-up.
        app.dbConnection.open(app.dataFilePath(), app.settings.databasePassword);
        form = std::make_unique<Form4>(app);
    }
};

// The program's resident memory in bytes.
double residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    statm.open(QIODevice::ReadOnly);
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE));
}

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// Runs first: what the first reload of the 60,000 rows adds to the resident memory (the
// engine's page cache included), against the data file's size.
void ReloadMemory(benchmark::State& state) {
    Fixture& f = fixture();
    const double before = residentBytes();
    f.form->Form_Activate();
    const double added = residentBytes() - before;
    const double file = double(QFileInfo(f.app.dataFilePath()).size());
    for (auto _ : state)
        benchmark::DoNotOptimize(added);
    state.counters["added_MB"] = added / 1e6;
    state.counters["file_MB"] = file / 1e6;
    state.counters["ratio"] = added / file;
}
BENCHMARK(ReloadMemory)->Iterations(1);

void Reload(benchmark::State& state) {
    Form4& form = *fixture().form;
    for (auto _ : state)
        form.Form_Activate();
}
BENCHMARK(Reload)->Unit(benchmark::kMillisecond);

// The same six queries, each row stepped and its line's columns and id read, nothing kept.
void PlainScan(benchmark::State& state) {
    Fixture& f = fixture();
    DbConnection& db = f.app.dbConnection;
    QList<std::pair<QString, int>> queries;
    for (const BookDescriptor* book : Books::all()) {
        const BookStore& store = f.form->context().store(*book);
        queries.append({store.listQuery(), int(book->lineColumns.size())});
    }
    for (auto _ : state) {
        for (const auto& [sql, columns] : queries) {
            sqlite3_stmt* stmt = db.prepare(sql, {});
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
                for (int i = 1; i <= columns; ++i)
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
            }
            sqlite3_finalize(stmt);
        }
    }
}
BENCHMARK(PlainScan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runWithRatios(argc, argv, {{"reload", "Reload", "PlainScan"}});
}
