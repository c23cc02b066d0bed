/*
 * Checks which books BookChanges reports as stale after their lists were read, and whether it can
 * name the changed rows or only the whole book. A Vault puts the stores and one BookChanges on a
 * single connection. The tests call read() to mark the lists as current, let run() carry out one
 * Step, and compare changed() and changedRows() with the expected tables. Writes through a store
 * are reported row by row, while changes that cannot be traced to a store make every book whole.
 */
#include "cipher/CodePage.h"
#include "data/books/BookChanges.h"
#include "data/books/BookStore.h"
#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

namespace {

const CodePage Cp1252 = CodePage::windows1252();

// Every field gets the same text, because these tests look at which rows were written and not at
// their content.
BookRecord recordOf(const BookDescriptor& book, const QString& text) {
    BookRecord record;
    for (const FieldDescriptor& field : book.fields)
        record.set(field.column, text);
    return record;
}

// A data file with the six stores on one connection, and what the books' lists were read at.
struct Vault {
    QTemporaryDir dir;
    DbConnection db;
    // BookChanges is given plain pointers to the stores. Holding each store by unique_ptr keeps
    // its address fixed while the vector grows, and declaring changes after stores destroys it
    // before them.
    std::vector<std::unique_ptr<BookStore>> stores;
    std::unique_ptr<BookChanges> changes;

    Vault() {
        DataFile::make(path(), QStringLiteral("pw"));
        db.open(path(), QStringLiteral("pw"));
        QList<const BookStore*> all;
        for (const BookDescriptor* book : Books::all()) {
            stores.push_back(std::make_unique<BookStore>(
                db, *book, Cp1252, [] { return QStringLiteral("0123456789abcdef"); }));
            all << stores.back().get();
        }
        changes = std::make_unique<BookChanges>(db, all);
    }
    QString path() const { return dir.filePath(QStringLiteral("cfdb.mdb")); }
    // The stores are created in the order of Books::all(), so this lookup needs each book's number
    // to be its position there, counted from 1.
    BookStore& store(const BookDescriptor& book) { return *stores.at(size_t(book.number - 1)); }
    QStringList changedTables() {
        QStringList tables;
        for (const BookStore* store : changes->changed())
            tables << store->descriptor().table;
        return tables;
    }
    // Each changed book with the ids of the rows that alone changed in it, or "whole".
    QStringList changedRows() {
        QStringList books;
        for (const BookStore* store : changes->changed()) {
            QString book = store->descriptor().table;
            // No value means the rows are not known and the book must be read whole. The loop
            // below then runs over an empty list, so the result is for example "tbl_A whole",
            // against "tbl_A 1 2" for known rows.
            const std::optional<QList<qint64>> rows = changes->changedRows(store);
            if (!rows)
                book += QStringLiteral(" whole");
            for (const qint64 id : rows.value_or(QList<qint64>()))
                book += QStringLiteral(" %1").arg(id);
            books << book;
        }
        return books;
    }
};

// The suffix is added to each table name, so " whole" gives what changedRows() returns when every
// book is stale.
QStringList allTables(const QString& rows = {}) {
    QStringList tables;
    for (const BookDescriptor* book : Books::all())
        tables << book->table + rows;
    return tables;
}

// What happens to the file once the lists were read. Most steps are carried out by run();
// whatTheListsMayNotShow uses RolledBackInsert only to choose its transaction branch.
enum class Step {
    Nothing,
    InsertPassword,
    UpdateAndDeletePhones,
    InsertTwoBooks,
    AsManyInsertsAsRemembered,
    MoreInsertsThanRemembered,
    RolledBackInsert,
    WriteOutsideStores,
    WriteByAnotherConnection,
    ReadByAnotherConnection,
    OpenedAnew,
};

void run(Vault& v, Step step) {
    switch (step) {
    case Step::Nothing:
        break;
    case Step::InsertPassword:
        v.store(Books::passwords()).insert(recordOf(Books::passwords(), QStringLiteral("new")));
        break;
    case Step::UpdateAndDeletePhones: {
        BookStore& phones = v.store(Books::phones());
        const qint64 id = phones.insert(recordOf(Books::phones(), QStringLiteral("a")));
        // Marks the insert as read, so that only the update and the delete are left to report.
        // Both concern id 1, and the expected "tbl_B 1 1" lists it once per write.
        v.changes->read();
        phones.update(id, recordOf(Books::phones(), QStringLiteral("b")));
        phones.remove(id);
        break;
    }
    case Step::InsertTwoBooks:
        v.store(Books::notes()).insert(recordOf(Books::notes(), QStringLiteral("n")));
        v.store(Books::emails()).insert(recordOf(Books::emails(), QStringLiteral("e")));
        break;
    case Step::AsManyInsertsAsRemembered:
    case Step::MoreInsertsThanRemembered:
        // Starting at 1 gives 32 inserts and starting at 0 gives 33, one on each side of the
        // number of writes a store remembers.
        for (int i = step == Step::AsManyInsertsAsRemembered ? 1 : 0; i < 33; ++i)
            v.store(Books::passwords()).insert(recordOf(Books::passwords(), QStringLiteral("p")));
        break;
    case Step::RolledBackInsert:
        v.db.execute(QStringLiteral("BEGIN"));
        v.store(Books::addresses()).insert(recordOf(Books::addresses(), QStringLiteral("a")));
        v.db.execute(QStringLiteral("ROLLBACK"));
        break;
    case Step::WriteOutsideStores:
        // The same connection writes here, but no store knows of the row, so the change cannot be
        // pinned to a book.
        v.db.execute(QStringLiteral("INSERT INTO tbl_B (z_a) VALUES ('outside')"));
        break;
    case Step::WriteByAnotherConnection: {
        // The second connection lives only inside this case, so it is gone before the test asks
        // what changed.
        DbConnection other;
        other.open(v.path(), QStringLiteral("pw"));
        other.execute(QStringLiteral("INSERT INTO tblNotes (z_Title) VALUES ('other')"));
        break;
    }
    case Step::ReadByAnotherConnection: {
        DbConnection other;
        other.open(v.path(), QStringLiteral("pw"));
        other.execute(QStringLiteral("SELECT count(*) FROM tbl_A"));
        break;
    }
    case Step::OpenedAnew:
        // Same file and same password: what was noted under the earlier opening no longer counts,
        // even though nothing was written.
        v.db.open(v.path(), QStringLiteral("pw"));
        break;
    }
}

} // namespace

class TestBookChanges : public QObject {
    Q_OBJECT

  private slots:
    void nothingReadYetMeansEveryBook() {
        Vault v;
        QCOMPARE(v.changedRows(), allTables(QStringLiteral(" whole")));
        v.changes->read();
        QCOMPARE(v.changedTables(), QStringList());
    }

    void afterTheListsWereRead_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QStringList>("changed");
        QTest::newRow("no write") << Step::Nothing << QStringList();
        // The tables of a new file are empty, so the first insert gets id 1.
        QTest::newRow("a store's insert") << Step::InsertPassword << QStringList{"tbl_A 1"};
        QTest::newRow("a store's update and delete")
            << Step::UpdateAndDeletePhones << QStringList{"tbl_B 1 1"};
        // The notes are written first but listed last: the result follows the order of the books,
        // not that of the writes.
        QTest::newRow("two stores") << Step::InsertTwoBooks << QStringList{"tbl_C 1", "tblNotes 1"};
        QStringList thirtyTwo{"tbl_A"};
        // Builds the single entry "tbl_A 1 2 ... 32", one id for each remembered insert.
        for (int id = 1; id <= 32; ++id)
            thirtyTwo.first() += QStringLiteral(" %1").arg(id);
        QTest::newRow("as many writes as a store remembers")
            << Step::AsManyInsertsAsRemembered << thirtyTwo;
        QTest::newRow("more writes than a store remembers")
            << Step::MoreInsertsThanRemembered << QStringList{"tbl_A whole"};
        // The rows the engine counted are the store's: the row is read again, which shows
        // that nothing changed.
        QTest::newRow("a store's write rolled back")
            << Step::RolledBackInsert << QStringList{"tbl_D 1"};
        QTest::newRow("a write of this connection outside the stores")
            << Step::WriteOutsideStores << allTables(QStringLiteral(" whole"));
        QTest::newRow("a write of another connection")
            << Step::WriteByAnotherConnection << allTables(QStringLiteral(" whole"));
        QTest::newRow("a read of another connection")
            << Step::ReadByAnotherConnection << QStringList();
        QTest::newRow("the file opened anew")
            << Step::OpenedAnew << allTables(QStringLiteral(" whole"));
    }

    // Only what the stores wrote since the lists were read, row by row where the stores tell
    // the rows; anything else, every book whole.
    void afterTheListsWereRead() {
        QFETCH(Step, step);
        QFETCH(QStringList, changed);
        Vault v;
        v.changes->read();
        run(v, step);
        QCOMPARE(v.changedRows(), changed);
        // A further read() must clear whatever the step left behind, including the cases where
        // every book was whole.
        v.changes->read();
        QCOMPARE(v.changedTables(), QStringList());
    }

    // Lists read while another program wrote, while the file was opened anew, or inside a
    // transaction that is then rolled back, may show what the file no longer holds: every book
    // is read whole next time.
    void whatTheListsMayNotShow_data() {
        QTest::addColumn<Step>("whileRead");
        QTest::newRow("another program wrote while the lists were read")
            << Step::WriteByAnotherConnection;
        QTest::newRow("the file was opened anew while the lists were read") << Step::OpenedAnew;
        QTest::newRow("the lists were read inside a transaction") << Step::RolledBackInsert;
    }
    void whatTheListsMayNotShow() {
        QFETCH(Step, whileRead);
        Vault v;
        v.changes->read();
        // run() would insert and roll back in one go. Here read() has to fall between the two, so
        // the test opens the transaction itself.
        const bool inTransaction = whileRead == Step::RolledBackInsert;
        if (inTransaction) {
            v.db.execute(QStringLiteral("BEGIN"));
            v.store(Books::notes()).insert(recordOf(Books::notes(), QStringLiteral("n")));
        }
        // changed() tells what to load and read() marks it as loaded. Asking here and changing the
        // file before read() imitates a change that arrives during loading, which read() must not
        // count as seen.
        QCOMPARE(v.changedTables(), inTransaction ? QStringList{"tblNotes"} : QStringList());
        if (inTransaction) {
            v.changes->read();
            v.db.execute(QStringLiteral("ROLLBACK"));
        } else {
            run(v, whileRead);
            v.changes->read();
        }
        QCOMPARE(v.changedRows(), allTables(QStringLiteral(" whole")));
    }

    // A data version that cannot be read (another program holds the file) leaves every book
    // to be read, now and at the next reload.
    void aFileHeldByAnotherProgram() {
        Vault v;
        // A short timeout, so that each attempt on the locked file gives up quickly instead of
        // holding up the test.
        v.db.setBusyTimeout(20);
        v.changes->read();
        DbConnection other;
        other.open(v.path(), QStringLiteral("pw"));
        other.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        QCOMPARE(v.changedTables(), allTables());
        // This read() happens while the file is still locked, so it must not mark the books as
        // current: they are all reported again after the COMMIT. Only the read() after the lock is
        // gone clears them.
        v.changes->read();
        other.execute(QStringLiteral("COMMIT"));
        QCOMPARE(v.changedTables(), allTables());
        v.changes->read();
        QCOMPARE(v.changedTables(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestBookChanges)
#include "tst_bookchanges.moc"
