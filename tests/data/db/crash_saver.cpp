// Saves records through the real stores until it is killed. After each committed write it prints
// one line and flushes it, so whoever kills it knows exactly which writes were committed:
//   insert <table> <id> <serial>
//   update <table> <id> <serial>
// Usage: crash_saver <data file> <password> <first serial>

#include "cipher/basBlowfishFns.h"
#include "data/books/BookStore.h"
#include "data/db/CrashRecords.h"
#include "data/db/DbConnection.h"

#include <QCoreApplication>
#include <QHash>
#include <cstdio>
#include <exception>

namespace {

// Every fifth write changes the book's last record of this run instead of adding one.
bool updates(qint64 serial) {
    return serial % 5 == 4;
}

void report(const char* operation, const BookDescriptor& book, qint64 id, qint64 serial) {
    std::printf("%s %s %lld %lld\n", operation, qPrintable(book.table), static_cast<long long>(id),
                static_cast<long long>(serial));
    std::fflush(stdout);
}

[[noreturn]] void saveForever(DbConnection& db, qint64 serial) {
    QHash<QString, qint64> lastId;
    for (;; ++serial) {
        const BookDescriptor& book = CrashRecords::bookOf(serial);
        BookStore store(db, book, CrashRecords::codePage(), randomKeyString);
        const BookRecord record = CrashRecords::record(serial);
        if (updates(serial) && lastId.contains(book.table)) {
            const qint64 id = lastId.value(book.table);
            if (!store.update(id, record))
                throw std::runtime_error("a record written by this run is gone");
            report("update", book, id, serial);
        } else {
            const qint64 id = store.insert(record);
            lastId.insert(book.table, id);
            report("insert", book, id, serial);
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: crash_saver <data file> <password> <first serial>\n");
        return 2;
    }
    try {
        DbConnection db;
        db.open(args.at(1), args.at(2));
        saveForever(db, args.at(3).toLongLong());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crash_saver: %s\n", error.what());
        return 1;
    }
}
