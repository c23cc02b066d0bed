// The program over a data file of 100,000 realistic records in each of the six books, every
// encrypted field filled, through the window as the user meets it: the login to filled lists,
// the first and the later keystrokes of a search in each book, an entry saved or deleted until
// the list shows it, and the resident memory of the whole, each beside the bare scan of the six
// list queries. The data file is made once (it takes a few minutes) and kept in the build
// folder; each run works on a copy of it:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_vault

#include "bench_ratio.h"
#include "cipher/basBlowfishFns.h"
#include "data/books/AccountStore.h"
#include "data/books/BookStore.h"
#include "data/db/DataFile.h"
#include "ui/books/BookListModel.h"
#include "ui/books/BookListView.h"
#include "ui/books/BookSection.h"
#include "ui/books/Form3.h"
#include "ui/start/App.h"
#include "ui/start/LoginFrame.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <random>
#include <sqlite3.h>
#include <unistd.h>

namespace {

constexpr int RowsPerBook = 100000;
const QString User = QStringLiteral("alice");
const QString Password = QStringLiteral("Secret1");
const QString DatabasePassword = QStringLiteral("FigLamp%28");

// ---- The data file ----

const QStringList FirstNames = {"James", "Mary", "Jürgen", "Sofía", "Chloé", "Wei",
                                "Amara", "Liam", "Olga",   "Noah",  "Zoë",   "Ravi"};
const QStringList LastNames = {"Smith",   "Müller", "García", "Dubois",   "Nakamura", "Okafor",
                               "Ivanova", "Rossi",  "Brown",  "Kowalski", "Ngata",    "Olsen"};
const QStringList Words = {"bank",   "mail",  "forum", "shop",   "travel", "cloud", "news",
                           "photos", "games", "work",  "school", "energy", "music", "health"};
const QStringList Cities = {"Springfield", "Zürich", "Lyon", "Osaka", "Porto", "Bergen"};

// A value for every field, as people fill them: the text depends on what the field holds.
class Records {
  public:
    QString value(const FieldDescriptor& field, int i) {
        const QString& name = field.name;
        if (name == "title / URL")
            return QStringLiteral("www.%1%2.example.com").arg(pick(Words)).arg(i);
        if (name == "user name" || name == "e-mail address" || name == "e-mail")
            return QStringLiteral("%1.%2%3@%4.example.org")
                .arg(pick(FirstNames).toLower(), pick(LastNames).toLower())
                .arg(i % 97)
                .arg(pick(Words));
        if (name == "password")
            return randomKeyString().left(14);
        if (name.contains("phone") || name == "fax" || name == "cell")
            return QStringLiteral("+41 %1 %2 %3").arg(i % 90 + 10).arg(i % 900 + 100).arg(i);
        if (name == "comment" || name == "note")
            return QStringLiteral("Opened for the %1 account in %2; ask %3 about the renewal.")
                .arg(pick(Words), pick(Cities), pick(FirstNames));
        if (name == "first name")
            return pick(FirstNames);
        if (name == "last name" || name == "addressee")
            return QStringLiteral("%1 %2").arg(pick(LastNames)).arg(i);
        if (name == "street")
            return QStringLiteral("%1 %2 Street").arg(i % 300 + 1).arg(pick(LastNames));
        if (name == "city")
            return pick(Cities);
        if (name == "date")
            return QStringLiteral("2026-12-15");
        return QStringLiteral("%1 %2 %3").arg(pick(FirstNames), pick(Words)).arg(i);
    }

  private:
    const QString& pick(const QStringList& from) {
        return from.at(int(random_() % unsigned(from.size())));
    }
    std::mt19937 random_{2026};
};

void fill(DbConnection& db, const CodePage& codePage) {
    AccountStore accounts(db, codePage, randomKeyString);
    accounts.acceptAgreement(QDateTime::currentDateTime());
    accounts.addAccount(User, Password, QStringLiteral("alice@example.org"));
    Records records;
    db.execute(QStringLiteral("BEGIN"));
    for (const BookDescriptor* book : Books::all()) {
        BookStore store(db, *book, codePage, randomKeyString);
        for (int i = 0; i < RowsPerBook; ++i) {
            BookRecord record;
            for (const FieldDescriptor& field : book->fields)
                record.set(field.column, records.value(field, i));
            store.insert(record);
        }
    }
    db.execute(QStringLiteral("COMMIT"));
}

// Made once beside the benchmark, under a temporary name until it is whole.
QString cachedDataFile(const CodePage& codePage) {
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("vault-6x%1.mdb").arg(RowsPerBook));
    if (QFileInfo::exists(path))
        return path;
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    DataFile::make(part, DatabasePassword);
    {
        DbConnection db;
        db.open(part, DatabasePassword);
        fill(db, codePage);
    }
    QFile::rename(part, path);
    return path;
}

double residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    statm.open(QIODevice::ReadOnly);
    return statm.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE));
}

// ---- The window ----

struct Window {
    QTemporaryDir dir;
    App app;
    std::unique_ptr<Form4> form;
    double fileBytes = 0;
    double loginSeconds = 0;
    double memoryBefore = 0;

    Window() {
        app.folder = dir.path();
        const QString cached = cachedDataFile(app.codePage);
        QFile::copy(cached, app.dataFilePath());
        fileBytes = double(QFileInfo(app.dataFilePath()).size());
        memoryBefore = residentBytes();
        QElapsedTimer timer;
        timer.start();
        app.dbConnection.open(app.dataFilePath(), DatabasePassword);
        form = std::make_unique<Form4>(app);
        form->show();
        form->frameLogin->txtLoginName->setText(User);
        form->frameLogin->txtLoginPass->setText(Password);
        form->frameLogin->cmdLogin->click();
        loginSeconds = double(timer.nsecsElapsed()) / 1e9;
    }

    BookSection& section(const BookDescriptor& book) const {
        for (BookSection* section : form->bookSections()) {
            if (&section->descriptor() == &book)
                return *section;
        }
        std::abort();
    }
    // Opens the book as its section button does.
    void open(const BookDescriptor& book) {
        static const QHash<int, QString> buttons = {{1, "Command1"}, {2, "Command2"},
                                                    {3, "Command3"}, {4, "Command4"},
                                                    {5, "Command7"}, {6, "Command5"}};
        form->findChild<QPushButton*>(buttons.value(book.number))->click();
    }
    // Until the user names are decrypted ahead of need.
    void waitForSearchedFields() {
        const BookListModel& model = section(Books::passwords()).model();
        while (model.alsoSearchedRows() < model.lines().size())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
};

// Made at first use and taken down before the application object goes.
std::unique_ptr<Window> theWindow;

Window& window() {
    if (!theWindow)
        theWindow = std::make_unique<Window>();
    return *theWindow;
}

// The book the benchmark's argument numbers, its section open, its user names decrypted.
BookSection& bookOf(benchmark::State& state) {
    Window& w = window();
    w.waitForSearchedFields();
    const BookDescriptor& book = *Books::byNumber(int(state.range(0)));
    w.open(book);
    state.SetLabel(book.table.toStdString());
    return w.section(book);
}

// Each keystroke changes the box, narrows both lists and paints the list.
void type(BookSection& section, const QString& text) {
    section.txtFind->setText(text);
    section.list->viewport()->repaint();
}

// What the user types in a book: the beginning of a line in its middle, in small letters.
QString typedIn(const BookSection& section) {
    const BookLines& lines = section.model().lines();
    return lines.line(lines.size() / 2).left(8).toLower();
}

// ---- The benchmarks ----

// From opening the data file to the lists filled and the window unlocked.
void LoginToLists(benchmark::State& state) {
    Window& w = window();
    for (auto _ : state)
        state.SetIterationTime(w.loginSeconds);
    state.counters["rows"] = double(RowsPerBook) * 6;
}
BENCHMARK(LoginToLists)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The six list queries, each row stepped and its line's columns and id read, nothing kept.
void BareScan(benchmark::State& state) {
    Window& w = window();
    QList<std::pair<QString, int>> queries;
    for (const BookDescriptor* book : Books::all())
        queries.append({w.form->context().store(*book).listQuery(), int(book->lineColumns.size())});
    for (auto _ : state) {
        for (const auto& [sql, columns] : queries) {
            sqlite3_stmt* stmt = w.app.dbConnection.prepare(sql, {});
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
                for (int i = 1; i <= columns; ++i)
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
            }
            sqlite3_finalize(stmt);
        }
    }
}
BENCHMARK(BareScan)->Unit(benchmark::kMillisecond);

// The first character typed into the passwords book right after the login, while the user
// names are still being decrypted: the titles are looked in at once.
void FirstKeystrokeBeforeUserNames(benchmark::State& state) {
    Window& w = window();
    w.open(Books::passwords());
    BookSection& section = w.section(Books::passwords());
    const QString typed = typedIn(section);
    for (auto _ : state) {
        type(section, typed.left(1));
        state.PauseTiming();
        section.txtFind->clear();
        state.ResumeTiming();
    }
    state.counters["names_ready"] =
        double(section.model().alsoSearchedRows()) / double(section.model().lines().size());
}
BENCHMARK(FirstKeystrokeBeforeUserNames)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each book in turn: the first character, then the later ones.
void FirstKeystroke(benchmark::State& state) {
    BookSection& section = bookOf(state);
    const QString typed = typedIn(section);
    for (auto _ : state) {
        type(section, typed.left(1));
        state.PauseTiming();
        section.txtFind->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstKeystroke)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

void LaterKeystroke(benchmark::State& state) {
    BookSection& section = bookOf(state);
    const QString typed = typedIn(section);
    for (auto _ : state) {
        state.PauseTiming();
        type(section, typed.left(1));
        state.ResumeTiming();
        for (qsizetype length = 2; length <= typed.size(); ++length)
            type(section, typed.left(length));
        state.PauseTiming();
        section.txtFind->clear();
        state.ResumeTiming();
    }
    state.counters["s_per_keystroke"] =
        benchmark::Counter(double(typed.size() - 1), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(LaterKeystroke)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

// A new password entry, from Save until the list shows it selected, once the user names are
// decrypted (about a second after the login).
void SaveAndShow(benchmark::State& state) {
    Window& w = window();
    w.open(Books::passwords());
    Form4& form = *w.form;
    int saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.waitForSearchedFields();
        form.findChild<QPushButton*>(QStringLiteral("cmdAddPassword"))->click();
        form.findChild<QLineEdit*>(QStringLiteral("txtURL"))
            ->setText(QStringLiteral("www.saved%1.example.com").arg(++saved));
        form.findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(User);
        form.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(Password);
        state.ResumeTiming();
        form.findChild<QPushButton*>(QStringLiteral("cmdPasswordSave"))->click();
        w.section(Books::passwords()).list->viewport()->repaint();
    }
}
BENCHMARK(SaveAndShow)->Iterations(5)->Unit(benchmark::kMillisecond);

// The selected entry deleted with Yes, until the list shows the book without it.
void DeleteAndShow(benchmark::State& state) {
    Window& w = window();
    w.open(Books::passwords());
    BookSection& section = w.section(Books::passwords());
    for (auto _ : state) {
        state.PauseTiming();
        w.waitForSearchedFields();
        section.list->setCurrentIndex(section.model().index(0, BookListModel::LineColumn));
        section.deleteButton->click();
        state.ResumeTiming();
        w.form->form3->cmdYES->click();
        QCoreApplication::processEvents();
        section.list->viewport()->repaint();
    }
}
BENCHMARK(DeleteAndShow)->Iterations(5)->Unit(benchmark::kMillisecond);

// Last: what the program holds with every list read and the user names decrypted, against the
// data file's size.
void ResidentMemory(benchmark::State& state) {
    Window& w = window();
    w.waitForSearchedFields();
    const double added = residentBytes() - w.memoryBefore;
    for (auto _ : state)
        benchmark::DoNotOptimize(added);
    state.counters["added_MB"] = added / 1e6;
    state.counters["file_MB"] = w.fileBytes / 1e6;
    state.counters["ratio"] = added / w.fileBytes;
}
BENCHMARK(ResidentMemory)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int result =
        runWithRatios(argc, argv,
                      {{"login", "LoginToLists/iterations:1/manual_time", "BareScan"},
                       {"save", "SaveAndShow/iterations:5", "BareScan"}});
    theWindow.reset();
    return result;
}
