// Narrowing a book's list of 10,000 titles as the user types, per keystroke: in the list model
// alone, and through the window (the box, both lists, and painting the visible lines); and the
// first character in the passwords book, whose 10,000 user names were decrypted ahead of it:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_find

#include "data/books/BookDescriptor.h"
#include "data/books/BookStore.h"
#include "data/db/DataFile.h"
#include "ui/books/BookListModel.h"
#include "ui/books/BookListView.h"
#include "ui/books/BookSection.h"
#include "ui/start/App.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 10000;
// What the user types, one keystroke at a time.
const QString Typed = QStringLiteral("entry 4711");

QString title(int i) {
    return QStringLiteral("Entry %1").arg((i * 7919) % Rows);
}

BookLines titles() {
    BookLines lines;
    for (int i = 0; i < Rows; ++i) {
        const QByteArray line = title(i).toUtf8();
        lines.append(i + 1, line.constData(), line.size());
    }
    return lines;
}

// The passwords book with 10,000 records, user names encrypted, its section open.
struct Window {
    QTemporaryDir dir;
    App app;
    std::unique_ptr<Form4> form;
    BookSection* section = nullptr;

    Window() {
        app.folder = dir.path();
        DataFile::make(app.dataFilePath(), app.settings.databasePassword);
        app.dbConnection.open(app.dataFilePath(), app.settings.databasePassword);
        form = std::make_unique<Form4>(app);
        BookStore& store = form->context().store(Books::passwords());
        app.dbConnection.execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < Rows; ++i) {
            BookRecord record;
            record.set(QStringLiteral("z_c"), title(i));
            record.set(QStringLiteral("z_a"), QStringLiteral("user%1").arg(i));
            record.set(QStringLiteral("z_b"), QStringLiteral("password"));
            record.set(QStringLiteral("z_d"), QString());
            store.insert(record);
        }
        app.dbConnection.execute(QStringLiteral("COMMIT"));
        form->show();
        form->Form_Activate();
        form->Command1_Click(0);
        section = form->framePasswordMain;
        // The login's announcement starts the decryption of the user names.
        form->context().announceUnlock();
        const BookListModel& model = section->model();
        while (model.alsoSearchedRows() < model.lines().size())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
};

Window& window() {
    static Window instance;
    return instance;
}

// Each character typed narrows the lines shown before; the time is per keystroke.
void TypeInModel(benchmark::State& state) {
    BookListModel model;
    model.setLines(titles());
    for (auto _ : state) {
        for (qsizetype typed = 1; typed <= Typed.size(); ++typed)
            model.search(Typed.first(typed));
        state.PauseTiming();
        model.search(QString());
        state.ResumeTiming();
    }
    state.counters["s_per_keystroke"] =
        benchmark::Counter(double(Typed.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(TypeInModel)->Unit(benchmark::kMillisecond);

// The first character folds the 10,000 lines, then looks in every one.
void FirstCharacterInModel(benchmark::State& state) {
    BookListModel model;
    model.setLines(titles());
    for (auto _ : state) {
        model.search(QStringLiteral("4"));
        state.PauseTiming();
        model.search(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(FirstCharacterInModel)->Unit(benchmark::kMillisecond);

// A Backspace widens the search: every line is looked at again (the folded lines are kept).
void BackspaceInModel(benchmark::State& state) {
    BookListModel model;
    model.setLines(titles());
    model.search(QStringLiteral("entry 4"));
    for (auto _ : state) {
        state.PauseTiming();
        model.search(QStringLiteral("entry 47"));
        state.ResumeTiming();
        model.search(QStringLiteral("entry 4"));
    }
}
BENCHMARK(BackspaceInModel)->Unit(benchmark::kMillisecond);

// Through the window: each keystroke changes the box, narrows both lists and paints the list,
// the first character outside the timing.
void TypeInWindow(benchmark::State& state) {
    Window& w = window();
    QLineEdit* box = w.section->txtFind;
    QWidget* viewport = w.section->list->viewport();
    for (auto _ : state) {
        state.PauseTiming();
        box->setText(Typed.first(1));
        state.ResumeTiming();
        for (qsizetype typed = 2; typed <= Typed.size(); ++typed) {
            box->setText(Typed.first(typed));
            viewport->repaint();
        }
        box->setText(Typed.first(1)); // a widening keystroke: every line looked at again
        viewport->repaint();
        state.PauseTiming();
        box->clear();
        state.ResumeTiming();
    }
    state.counters["s_per_keystroke"] =
        benchmark::Counter(double(Typed.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(TypeInWindow)->Unit(benchmark::kMillisecond);

// The first character in the passwords book: the titles are folded, then the titles and the
// user names decrypted ahead of it looked in, the lists narrowed and painted.
void FirstCharacterWithUserNames(benchmark::State& state) {
    Window& w = window();
    QLineEdit* box = w.section->txtFind;
    QWidget* viewport = w.section->list->viewport();
    for (auto _ : state) {
        box->setText(QStringLiteral("4"));
        viewport->repaint();
        state.PauseTiming();
        box->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstCharacterWithUserNames)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
