#include "cipher/basBlowfishFns.h"
#include "data/books/BookStore.h"
#include "data/db/CrashChecks.h"
#include "data/db/CrashRecords.h"
#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

using CrashChecks::checkIntegrity;
using CrashChecks::wholeRows;

const QString Password = QStringLiteral("pw");
constexpr quint32 Seed = 0x15C4A5E1;
constexpr int Runs = 20;
constexpr qint64 SerialsPerRun = 1000000;
constexpr int FirstCommitTimeoutMs = 60000;

// What the killed saver reported as committed: for each table, the serial each id must hold.
using Committed = QHash<QString, QHash<qint64, qint64>>;

struct SaverRun {
    QString output;
    QString errors;
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
};

// Starts the saver, lets it save for a while once its first write is committed, and kills it.
SaverRun killSaverAfter(const QString& path, qint64 firstSerial, int savingMs) {
    QProcess saver;
    saver.start(QStringLiteral(CRASH_SAVER), {path, Password, QString::number(firstSerial)});
    if (saver.waitForStarted()) {
        const QDeadlineTimer deadline(FirstCommitTimeoutMs);
        while (!saver.canReadLine() && saver.state() == QProcess::Running && !deadline.hasExpired())
            saver.waitForReadyRead(int(deadline.remainingTime()));
        // Events run while waiting, so the saver's output is read and its pipe never fills.
        QTest::qWait(savingMs);
        saver.kill();
        saver.waitForFinished();
    }
    return {QString::fromLatin1(saver.readAllStandardOutput()),
            QString::fromLocal8Bit(saver.readAllStandardError()), saver.exitStatus()};
}

// Applies the committed lines to the ledger; returns the last serial reported, or -1 when there
// is none or a line is not one the saver writes.
qint64 recordCommitted(const QString& output, Committed& committed) {
    qint64 last = -1;
    // A line the kill cut short has no end of line and tells nothing.
    const QString whole = output.left(output.lastIndexOf(u'\n') + 1);
    for (const QString& line : whole.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ');
        if (parts.size() != 4)
            return -1;
        committed[parts.at(1)].insert(parts.at(2).toLongLong(), parts.at(3).toLongLong());
        last = parts.at(3).toLongLong();
    }
    return last;
}

// Every committed record is there as reported. The one write under way at the kill may have
// been committed without being reported: such a row must hold that write's serial, and it is
// then taken into the ledger.
void checkCommitted(const QHash<qint64, qint64>& found, QHash<qint64, qint64>& committed,
                    qint64 inFlight, int& unreported) {
    for (auto row = found.cbegin(); row != found.cend(); ++row) {
        const qint64 expected = committed.value(row.key(), -1);
        if (row.value() == expected)
            continue;
        QVERIFY2(row.value() == inFlight,
                 qPrintable(QStringLiteral("row %1 holds serial %2, reported %3, under way %4")
                                .arg(row.key())
                                .arg(row.value())
                                .arg(expected)
                                .arg(inFlight)));
        ++unreported;
        committed.insert(row.key(), row.value());
    }
    for (auto entry = committed.cbegin(); entry != committed.cend(); ++entry)
        QVERIFY2(found.contains(entry.key()),
                 qPrintable(QStringLiteral("committed row %1 is gone").arg(entry.key())));
}

// Adds to `unreported` the write under way at the kill when it was found committed.
void checkDataFile(const QString& path, Committed& committed, qint64 inFlight, int& unreported) {
    DbConnection db;
    db.open(path, Password);
    checkIntegrity(db);
    if (QTest::currentTestFailed())
        return;
    const int before = unreported;
    for (const BookDescriptor* book : {&Books::passwords(), &Books::phones()}) {
        const QHash<qint64, qint64> found = wholeRows(db, *book);
        if (QTest::currentTestFailed())
            return;
        checkCommitted(found, committed[book->table], inFlight, unreported);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(unreported - before <= 1);
}

} // namespace

class TestCrash : public QObject {
    Q_OBJECT

  private slots:
    // The saver is killed at random moments while it saves; after every kill the data file is
    // sound, holds every record reported as committed, and no row holds a half-written record.
    void killedSaverLosesNothingCommitted() {
        qInfo("seed %u", Seed);
        QRandomGenerator random(Seed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(DataFile::FileName);
        DataFile::make(path, Password);
        Committed committed;
        qint64 saved = 0;
        int unreported = 0;
        int cutWrites = 0;
        for (int run = 0; run < Runs; ++run) {
            const int savingMs = random.bounded(20, 301);
            const SaverRun result = killSaverAfter(path, run * SerialsPerRun + 1, savingMs);
            QVERIFY2(result.exitStatus == QProcess::CrashExit, qPrintable(result.errors));
            // A journal left behind means the kill came in the middle of a write.
            cutWrites += QFile::exists(path + QStringLiteral("-journal")) ? 1 : 0;
            const qint64 last = recordCommitted(result.output, committed);
            QVERIFY2(last > 0, qPrintable(QStringLiteral("run %1 reported no write: %2")
                                              .arg(run)
                                              .arg(result.output.left(200))));
            saved += last - run * SerialsPerRun;
            checkDataFile(path, committed, last + 1, unreported);
            if (QTest::currentTestFailed()) {
                qInfo("run %d, killed after %d ms of saving", run, savingMs);
                return;
            }
        }
        qInfo("%lld writes reported committed, %d more found committed at the kill, %d kills in "
              "the middle of a write",
              saved, unreported, cutWrites);

        // The stores list every record the killed savers left behind.
        DbConnection db;
        db.open(path, Password);
        for (const BookDescriptor* book : {&Books::passwords(), &Books::phones()}) {
            const BookStore store(db, *book, CrashRecords::codePage(), randomKeyString);
            QCOMPARE(store.list().size(), committed.value(book->table).size());
        }
    }
};

QTEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"
