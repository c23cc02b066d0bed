#include "cipher/basBlowfishFns.h"
#include "data/books/BookStore.h"
#include "data/db/CrashChecks.h"
#include "data/db/DataFile.h"
#include "data/db/Rekey.h"
#include "data/db/RekeyCycle.h"
#include "data/db/Transaction.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

using RekeyCycle::State;

constexpr quint32 Seed = 0x5EA1ED07;
constexpr int Runs = 20;
constexpr qint64 Records = 1500;

struct RekeyerRun {
    QStringList states; // the whole lines it printed
    QString errors;
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
};

RekeyerRun killRekeyerAfter(const QString& path, int ms) {
    QProcess rekeyer;
    rekeyer.start(QStringLiteral(CRASH_REKEYER), {path});
    if (rekeyer.waitForStarted()) {
        // Events run while waiting, so the output is read and the pipe never fills.
        QTest::qWait(ms);
        rekeyer.kill();
        rekeyer.waitForFinished();
    }
    // A line the kill cut short has no end of line and tells nothing.
    const QString output = QString::fromLatin1(rekeyer.readAllStandardOutput());
    const QString whole = output.left(output.lastIndexOf(u'\n') + 1);
    return {whole.split(u'\n', Qt::SkipEmptyParts),
            QString::fromLocal8Bit(rekeyer.readAllStandardError()), rekeyer.exitStatus()};
}

// The data file with the account (password A, unsealed) and records in two books.
QHash<QString, QSet<qint64>> makeVault(const QString& path) {
    DataFile::make(path, RekeyCycle::DatabasePassword);
    DbConnection db;
    db.open(path, RekeyCycle::DatabasePassword);
    AccountStore accounts(db, CrashRecords::codePage(), randomKeyString);
    accounts.acceptAgreement(QDateTime::currentDateTime());
    accounts.addAccount(RekeyCycle::UserName, RekeyCycle::PasswordA, QStringLiteral("o@x.org"));
    QHash<QString, QSet<qint64>> serials;
    Transaction all(db);
    for (qint64 serial = 1; serial <= Records; ++serial) {
        const BookDescriptor& book = CrashRecords::bookOf(serial);
        BookStore(db, book, CrashRecords::codePage(), randomKeyString)
            .insert(CrashRecords::record(serial));
        serials[book.table].insert(serial);
    }
    all.commit();
    return serials;
}

// The file opened with the key of the candidate state is whole: the account row holds the
// password that seals it and logs in, and every record is there and decrypts. Appends the
// state found, or nothing when the key does not open the file.
void checkOpenedWith(const QString& path, const State& candidate,
                     const QHash<QString, QSet<qint64>>& serials, QList<State>& opened) {
    DbConnection db;
    try {
        db.open(path, RekeyCycle::keyFor(path, candidate));
    } catch (const DbError&) {
        return;
    }
    CrashChecks::checkIntegrity(db);
    AccountStore accounts(db, CrashRecords::codePage(), randomKeyString);
    const State found{candidate.sealed, accounts.lastAccount().value().password.value()};
    if (candidate.sealed)
        QCOMPARE(found.password, candidate.password);
    QVERIFY(accounts.passwordMatches(RekeyCycle::UserName, found.password));
    for (const BookDescriptor* book : {&Books::passwords(), &Books::phones()}) {
        const QHash<qint64, qint64> rows = CrashChecks::wholeRows(db, *book);
        if (QTest::currentTestFailed())
            return;
        const QList<qint64> values = rows.values();
        QCOMPARE(QSet<qint64>(values.cbegin(), values.cend()), serials.value(book->table));
    }
    opened << found;
}

// Exactly one of the cycle's keys opens the file; the state it is in.
State checkDataFile(const QString& path, const QHash<QString, QSet<qint64>>& serials) {
    QList<State> opened;
    for (const State& candidate : {State{true, RekeyCycle::PasswordA},
                                   State{true, RekeyCycle::PasswordB}, State{false, {}}}) {
        checkOpenedWith(path, candidate, serials, opened);
        if (QTest::currentTestFailed())
            return {};
    }
    if (opened.size() != 1)
        QTest::qFail(qPrintable(QStringLiteral("%1 keys open the data file").arg(opened.size())),
                     __FILE__, __LINE__);
    return opened.value(0);
}

// The states the rekeyer goes through from the one it starts in.
QList<State> statesFrom(const State& start, qsizetype count) {
    QList<State> states{start};
    bool changeNext = true;
    while (states.size() <= count)
        states << RekeyCycle::next(states.last(), changeNext);
    return states;
}

} // namespace

class TestRekeyCrash : public QObject {
    Q_OBJECT

  private slots:
    // The rekeyer seals, changes the password and unseals in turn and is killed at random
    // moments; after every kill exactly one of the passwords opens the file, the file is whole,
    // the account row holds the password that opens it, and every record decrypts. The file is
    // in the state last reported or in the one the re-key under way was making.
    void killedRekeyLeavesOneWholeFile() {
        qInfo("seed %u", Seed);
        QRandomGenerator random(Seed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(DataFile::FileName);
        const QHash<QString, QSet<qint64>> serials = makeVault(path);
        State state{false, RekeyCycle::PasswordA};
        int rekeys = 0;
        int cut = 0;
        for (int run = 0; run < Runs; ++run) {
            const int ms = random.bounded(100, 1501);
            const RekeyerRun result = killRekeyerAfter(path, ms);
            QVERIFY2(result.exitStatus == QProcess::CrashExit, qPrintable(result.errors));
            cut += QFile::exists(Rekey::copyPathFor(path)) ? 1 : 0;
            const QList<State> expected = statesFrom(state, result.states.size() + 1);
            for (int i = 0; i < result.states.size(); ++i)
                QCOMPARE(result.states.at(i), expected.at(i + 1).text());
            rekeys += int(result.states.size());

            const State found = checkDataFile(path, serials);
            if (QTest::currentTestFailed()) {
                qInfo("run %d, killed after %d ms, from %s", run, ms, qPrintable(state.text()));
                return;
            }
            const qsizetype done = result.states.size();
            QVERIFY2(found == expected.at(done) || found == expected.at(done + 1),
                     qPrintable(QStringLiteral("run %1: %2 found after %3")
                                    .arg(run)
                                    .arg(found.text(), expected.at(done).text())));
            state = found;
        }
        qInfo("%d re-keys reported, %d kills left a copy being made", rekeys, cut);
        QVERIFY(rekeys > 0);
    }
};

QTEST_GUILESS_MAIN(TestRekeyCrash)
#include "tst_rekeycrash.moc"
