/*
 * Builds a password book whose problems are known beforehand and checks its analysis twice: by
 * direct calls of PasswordHealth, and through HealthCheck, which works on a thread of its own and
 * reports by signals. initTestCase fills the shared book and keeps one report, which the first
 * tests only read, so it has to succeed before them. The tests of HealthCheck make their own
 * checks and count threads and signals, to show that cancelling, starting again and destroying a
 * check each end its worker.
 */
#include "cipher/CodePage.h"
#include "cipher/basBlowfish.h"
#include "cipher/basBlowfishFns.h"
#include "data/books/BookStore.h"
#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "data/health/HealthCheck.h"
#include "data/health/PasswordHealth.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <thread>

namespace {

const CodePage Cp1252 = CodePage::windows1252();

// The folder is declared before the connection and so is destroyed after it: the connection is
// gone before the folder and the data file in it are deleted.
struct KnownBook {
    QTemporaryDir dir;
    DbConnection db;

    KnownBook() {
        const QString path = dir.filePath(QStringLiteral("cfdb.mdb"));
        DataFile::make(path, QStringLiteral("pw"));
        db.open(path, QStringLiteral("pw"));
    }

    void add(const QString& title, const QString& userName, const QString& password) {
        BookStore store(db, Books::passwords(), Cp1252, randomKeyString);
        BookRecord record;
        record.set(QStringLiteral("z_c"), title);
        record.set(QStringLiteral("z_a"), userName);
        record.set(QStringLiteral("z_b"), password);
        store.insert(record);
    }

    // Rows the program never writes: a password without a value, and one under a key the
    // cipher refuses.
    void addUnwritten(const QString& title, const QVariant& password, const QVariant& key) {
        // Plain SQL goes round BookStore, so no key is made and nothing is encrypted here. The
        // user name column z_a is left out, which is why Scanner and Printer are expected with an
        // empty user name.
        db.execute(QStringLiteral("INSERT INTO tbl_A (z_c, z_b, z_e) VALUES (?, ?, ?)"),
                   {title, password, key});
    }
};

// Weak, reused, empty and unsecured entries, each problem with a known answer.
void fillKnownBook(KnownBook& book) {
    // Rated Strong, so the three shops that share it are listed for their reuse alone.
    const QString strong = QStringLiteral("rWibMFACxAUGZmxhVncy");
    book.add(QStringLiteral("https://bank.example"), QStringLiteral("anna"),
             QStringLiteral("correct horse battery staple"));
    // This entry and the next share one weak password, so each counts as weak and as reused.
    book.add(QStringLiteral("Mail"), QStringLiteral("anna@mail.example"),
             QStringLiteral("password"));
    book.add(QStringLiteral("Old mail"), QStringLiteral("anna@old.example"),
             QStringLiteral("password"));
    book.add(QStringLiteral("http://weak.example"), QStringLiteral("anna"),
             QStringLiteral("jennifer"));
    book.add(QStringLiteral("Shop B"), QStringLiteral("anna"), strong);
    book.add(QStringLiteral("Shop A"), QStringLiteral("anna"), strong);
    book.add(QStringLiteral("Shop C"), QStringLiteral("anna"), strong);
    book.add(QStringLiteral("http://forum.example"), QStringLiteral("anna"),
             QStringLiteral("Kx7#pQ2!vN9@mL4$wR8&"));
    // The leading spaces and the capitals must not hide the http scheme: this entry still counts
    // as not secured, and its title is reported unchanged.
    book.add(QStringLiteral("  HTTP://Caps.example"), QStringLiteral("anna"),
             QStringLiteral("coRrecth0rseba++ery9.23.2007staple$"));
    // Here http is part of the host name and the scheme is https, so the entry must not be listed.
    book.add(QStringLiteral("https://http.example"), QStringLiteral("anna"),
             QStringLiteral("Ba9ZyWABu99[BK#6MBgbH88Tofv)vs$w"));
    book.add(QStringLiteral("Router"), QStringLiteral("admin"), QString());
    book.addUnwritten(QStringLiteral("Scanner"), QVariant(), QVariant());
    // Blowfish takes keys of at most 56 bytes. This one has 57, so the password cannot be
    // decrypted and the entry is expected among the empty ones.
    book.addUnwritten(QStringLiteral("Printer"), QStringLiteral("12345678"), QByteArray(57, 'k'));
}

// Weak are Mail, Old mail and weak.example. The two reused passwords are held by 2 mail and 3 shop
// entries, which makes 5. Empty are Router, Scanner and Printer; not secured are weak.example,
// forum.example and Caps.example. An entry with two problems is counted under both.
const QString KnownCountLine =
    QStringLiteral("3 weak, 2 reused in 5 entries, 3 empty, 3 not secured, of 13 entries");

QStringList titles(const HealthReport& report) {
    QStringList found;
    for (const HealthReport::Row& row : report.rows)
        found << row.title;
    return found;
}

// Many entries, for a check that runs long enough to be cancelled: 97 passwords under keys of
// their own, each held by many entries.
QList<SealedEntry> manyEntries(int count) {
    QList<SealedEntry::Field> sealed;
    for (int i = 0; i < 97; ++i) {
        const QByteArray key = TextToKeyBytes(randomKeyString(), Cp1252);
        // EncryptText takes no key and works under the one set last, so the key must be set before
        // each call. If the cipher refuses a key, the list comes back empty.
        if (!BlowfishSetKey(key))
            return {};
        sealed << SealedEntry::Field{EncryptText(QStringLiteral("pass-%1-word").arg(i), Cp1252),
                                     key};
    }
    QList<SealedEntry> entries;
    // Entries 0, 97, 194 and so on share a password. With 20000 entries each password is held by
    // 206 or 207 of them; with 5 entries all passwords differ.
    for (int i = 0; i < count; ++i)
        entries << SealedEntry{i + 1, QStringLiteral("Entry %1").arg(i), {}, sealed.at(i % 97)};
    return entries;
}

// Linux shows each thread of a process as a folder in this place. Counting them proves that a
// worker has really ended, which isRunning() alone would not.
int threadsOfThisProcess() {
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

} // namespace

class TestHealth : public QObject {
    Q_OBJECT

    KnownBook known_;
    // Empty until initTestCase has run. The tests use it without a check, because QTest runs no
    // test function when initTestCase fails.
    std::optional<HealthReport> knownReport_;

  private slots:
    void initTestCase() {
        fillKnownBook(known_);
        // A stop token made without a stop source can never ask for a stop, so this analysis runs
        // to its end.
        knownReport_ =
            PasswordHealth(Cp1252).analyse(PasswordHealth::read(known_.db), std::stop_token());
        QVERIFY(knownReport_);
    }

    void knownProblemsGiveExactlyTheirRows() {
        const auto& report = knownReport_;
        // Rows come in groups: empty, weak, only reused, only not secured. Shop B was added before
        // Shop A but is listed after it, so the order is not that of insertion.
        QCOMPARE(titles(*report), (QStringList{"Printer", "Router", "Scanner", "Mail", "Old mail",
                                               "http://weak.example", "Shop A", "Shop B", "Shop C",
                                               "  HTTP://Caps.example", "http://forum.example"}));
        QCOMPARE(report->countLine(), KnownCountLine);
        QCOMPARE(report->entries, 13);
    }

    void rowsSayTheProblemsAndTheWord_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("problems");
        QTest::addColumn<QString>("word");
        QTest::newRow("empty") << "Router"
                               << "admin"
                               << "Empty"
                               << "Very weak";
        QTest::newRow("never written") << "Scanner"
                                       << ""
                                       << "Empty"
                                       << "Very weak";
        QTest::newRow("unreadable") << "Printer"
                                    << ""
                                    << "Empty"
                                    << "Very weak";
        QTest::newRow("weak and reused") << "Mail"
                                         << "anna@mail.example"
                                         << "Weak, reused in 2 entries"
                                         << "Very weak";
        QTest::newRow("weak, not secured") << "http://weak.example"
                                           << "anna"
                                           << "Weak, not secured"
                                           << "Very weak";
        QTest::newRow("strong, reused") << "Shop A"
                                        << "anna"
                                        << "Reused in 3 entries"
                                        << "Strong";
        QTest::newRow("strong, not secured") << "http://forum.example"
                                             << "anna"
                                             << "Not secured"
                                             << "Strong";
    }
    void rowsSayTheProblemsAndTheWord() {
        QFETCH(QString, title);
        QFETCH(QString, userName);
        QFETCH(QString, problems);
        QFETCH(QString, word);
        const auto& report = knownReport_;
        const auto row = std::find_if(report->rows.begin(), report->rows.end(),
                                      [&](const HealthReport::Row& r) { return r.title == title; });
        // A title without a row gives end(), which must not be dereferenced; QVERIFY leaves the
        // test here in that case.
        QVERIFY(row != report->rows.end());
        QCOMPARE(row->userName, userName);
        QCOMPARE(row->problems(), problems);
        QCOMPARE(row->strength.word(), word);
    }

    void anEmptyBookHasNoRows() {
        KnownBook book;
        const auto report =
            PasswordHealth(Cp1252).analyse(PasswordHealth::read(book.db), std::stop_token());
        // A book without entries is a finished analysis with an empty report, not a missing one.
        QVERIFY(report);
        QVERIFY(report->rows.isEmpty());
        QCOMPARE(
            report->countLine(),
            QStringLiteral("0 weak, 0 reused in 0 entries, 0 empty, 0 not secured, of 0 entries"));
    }

    // The check decrypts under its own cipher state: the key the window set last stays in force.
    void theWindowsKeyStaysInForce() {
        QVERIFY(BlowfishSetKey(QByteArrayLiteral("the window's key")));
        // Encrypted before the analysis and decrypted after it with no key set in between, so the
        // text comes back only if the analysis left the key alone.
        const QString stored = EncryptText(QStringLiteral("a field being viewed"), Cp1252);
        QVERIFY(PasswordHealth(Cp1252).analyse(PasswordHealth::read(known_.db), std::stop_token()));
        QCOMPARE(DecryptText(stored, Cp1252), QStringLiteral("a field being viewed"));
    }

    void onAWorkerWithProgress() {
        HealthCheck check;
        QSignalSpy progressed(&check, &HealthCheck::progressed);
        QSignalSpy finished(&check, &HealthCheck::finished);
        // The entries are read on this thread before the check starts, so the worker is handed
        // data and not the database connection.
        check.start(PasswordHealth::read(known_.db), Cp1252);
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().value<HealthReport>().countLine(), KnownCountLine);
        QVERIFY(!check.isRunning());
        QVERIFY(!progressed.isEmpty());
        QCOMPARE(progressed.last(), (QVariantList{13, 13}));
    }

    void cancelLeavesNothingRunning() {
        const QList<SealedEntry> entries = manyEntries(20000);
        QCOMPARE(entries.size(), 20000);
        const int threadsBefore = threadsOfThisProcess();
        HealthCheck check;
        QSignalSpy progressed(&check, &HealthCheck::progressed);
        QSignalSpy finished(&check, &HealthCheck::finished);
        check.start(entries, Cp1252);
        QVERIFY(check.isRunning());
        QCOMPARE(threadsOfThisProcess(), threadsBefore + 1);
        // Waiting for the first progress signal makes sure that cancel() meets a worker in the
        // middle of its work.
        QVERIFY(progressed.wait(10000));
        check.cancel();
        QVERIFY(!check.isRunning());
        // Counted with no wait after cancel(), so cancel() itself has to block until the thread
        // has ended.
        QCOMPARE(threadsOfThisProcess(), threadsBefore);
        const qsizetype progressAtCancel = progressed.size();
        // The event loop runs here and would deliver any signal still queued; neither count may
        // grow.
        QTest::qWait(300);
        QCOMPARE(progressed.size(), progressAtCancel);
        QCOMPARE(finished.size(), 0);
    }

    // A report already on its way when the user cancels is not shown.
    void cancelDropsAReportOnItsWay() {
        HealthCheck check;
        QSignalSpy finished(&check, &HealthCheck::finished);
        check.start(manyEntries(3), Cp1252);
        // A sleep, unlike qWait, runs no event loop, so a finished report stays undelivered until
        // cancel() is called.
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // done, not yet delivered
        check.cancel();
        QTest::qWait(100);
        QCOMPARE(finished.size(), 0);
    }

    // Starting again cancels the check that runs; only the new one reports.
    void aNewStartReplacesTheRunningCheck() {
        HealthCheck check;
        QSignalSpy finished(&check, &HealthCheck::finished);
        check.start(manyEntries(20000), Cp1252);
        check.start(manyEntries(5), Cp1252);
        QVERIFY(finished.wait(10000));
        // Gives a late report of the first check time to arrive, which would make the count 2.
        QTest::qWait(100);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().value<HealthReport>().entries, 5);
    }

    void closingWhileRunningStopsTheWorker() {
        const int threadsBefore = threadsOfThisProcess();
        {
            // The inner block destroys the check while it runs. The threads are counted right
            // after it, so the destructor has to wait for the worker.
            HealthCheck check;
            check.start(manyEntries(20000), Cp1252);
            QVERIFY(check.isRunning());
        }
        QCOMPARE(threadsOfThisProcess(), threadsBefore);
    }
};

QTEST_GUILESS_MAIN(TestHealth)
#include "tst_health.moc"
