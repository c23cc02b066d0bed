// The reload of all lists with 10,000 rows in each of the six books, against a plain scan of
// the same six queries on the same connection:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_reload

#include "bench_ratio.h"
#include "data/DataFile.h"
#include "ui/App.h"
#include "ui/Form4.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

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
        form = std::make_unique<Form4>(app);
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void Reload(benchmark::State& state) {
    Form4& form = *fixture().form;
    for (auto _ : state)
        form.Form_Activate();
}
BENCHMARK(Reload)->Unit(benchmark::kMillisecond);

// The same six queries, each row stepped and its display column and id read, nothing kept.
void PlainScan(benchmark::State& state) {
    DbConnection& db = fixture().app.dbConnection;
    const std::pair<const char*, int> queries[] = {
        {"SELECT * FROM tbl_A Order by z_c asc", 3},
        {"SELECT * FROM tbl_B Order by z_a ASC", 1},
        {"SELECT * FROM tbl_C Order by z_a ASC", 1},
        {"SELECT * FROM tbl_D Order by z_a ASC", 1},
        {"SELECT * FROM tblBusinessCards Order by z_LName ASC", 2},
        {"SELECT * FROM tblNotes Order by z_title ASC", 1},
    };
    for (auto _ : state) {
        for (const auto& [sql, column] : queries) {
            sqlite3_stmt* stmt = db.prepare(QString::fromLatin1(sql), {});
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, column));
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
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
