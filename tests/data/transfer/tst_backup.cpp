#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "data/db/DbError.h"
#include "data/db/Recordset.h"
#include "data/db/Rekey.h"
#include "data/db/SealedFile.h"
#include "data/transfer/Backup.h"
#include "data/transfer/StagedFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

const QString Password = QStringLiteral("pw");

QStringList titles(DbConnection& db) {
    QStringList rows;
    for (Recordset r(db, QStringLiteral("SELECT z_c FROM tbl_A ORDER BY z_id")); !r.eof();
         r.moveNext())
        rows << r.text(QStringLiteral("z_c"));
    return rows;
}

QString integrity(DbConnection& db) {
    Recordset r(db, QStringLiteral("PRAGMA integrity_check"));
    return r.text(QStringLiteral("integrity_check"));
}

struct Vault {
    QTemporaryDir dir;
    DbConnection db;
    QString path = dir.filePath(DataFile::FileName);

    Vault() {
        DataFile::make(path, Password);
        db.open(path, Password);
    }
    void addRows(int count, const QString& prefix) {
        db.execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < count; ++i)
            db.execute(QStringLiteral("INSERT INTO tbl_A (z_c, z_d) VALUES (?, ?)"),
                       {prefix + QString::number(i), QString(200, u'c')});
        db.execute(QStringLiteral("COMMIT"));
    }
};

// Another connection that saves pairs of rows, each pair in one transaction, until it is
// finished (also when a check of the test fails part-way).
class Saver {
  public:
    explicit Saver(const QString& path) : thread_([this, path] { run(path); }) {}
    ~Saver() { finish(); }
    void finish() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }

    bool stopped() const { return stop_; }

    std::atomic<int> pairsSaved = 0;
    QString failure; // read it after finish()

  private:
    void run(const QString& path) {
        try {
            DbConnection db;
            db.open(path, Password);
            for (int n = 0; !stop_; ++n) {
                db.execute(QStringLiteral("BEGIN IMMEDIATE"));
                db.execute(QStringLiteral("INSERT INTO tbl_A (z_c) VALUES (?)"),
                           {QStringLiteral("pair %1 a").arg(n)});
                db.execute(QStringLiteral("INSERT INTO tbl_A (z_c) VALUES (?)"),
                           {QStringLiteral("pair %1 b").arg(n)});
                db.execute(QStringLiteral("COMMIT"));
                ++pairsSaved;
                // A moment between saves, as between a user's saves: without it the saves
                // would hold the file every instant and any reader waits in vain.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
            stop_ = true;
        }
    }

    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
  private slots:
    void copyOpensWithThePasswordOnly();
    void copyOfASealedFileIsSealedWithTheSamePassword();
    void copyReplacesAnEarlierFile();
    void copyIntoMissingFolderFails();
    void theDataFileAndItsCompanionsAreRefused_data();
    void theDataFileAndItsCompanionsAreRefused();
    void leftoversOfAKilledCopyAreRemoved();
    void copyTakenWhileAnotherConnectionSavesIsWhole();
};

void TestBackup::copyOpensWithThePasswordOnly() {
    Vault vault;
    vault.addRows(3, QStringLiteral("row "));
    const QString target = vault.dir.filePath(QStringLiteral("copy.mdb"));
    Backup::write(vault.db, target);

    QCOMPARE(QFile::permissions(target) &
                 (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther | QFile::WriteGroup),
             QFile::Permissions());
    QFile raw(target);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(!raw.readAll().contains("row 1")); // encrypted, not a plain copy
    DbConnection copy;
    copy.open(target, Password);
    QCOMPARE(titles(copy), (QStringList{"row 0", "row 1", "row 2"}));
    QCOMPARE(integrity(copy), QStringLiteral("ok"));
    DbConnection wrong;
    QVERIFY_THROWS_EXCEPTION(DbError, wrong.open(target, QStringLiteral("other")));
    // The source goes on as before.
    vault.addRows(1, QStringLiteral("after "));
    QCOMPARE(titles(vault.db).size(), 4);
}

// The copy of a sealed file begins as the file does and opens with the login password alone,
// not with the database password.
void TestBackup::copyOfASealedFileIsSealedWithTheSamePassword() {
    Vault vault;
    vault.addRows(3, QStringLiteral("row "));
    const QString login = QStringLiteral("Lantern-Oak-91");
    Rekey::to(vault.db, SealedFile::newKey(login, SealedFile::light()));
    const QString target = vault.dir.filePath(QStringLiteral("copy.mdb"));
    Backup::write(vault.db, target);

    QVERIFY(SealedFile::isSealed(target));
    DbConnection copy;
    copy.open(target, SealedFile::keyFor(target, login));
    QCOMPARE(titles(copy), (QStringList{"row 0", "row 1", "row 2"}));
    QCOMPARE(integrity(copy), QStringLiteral("ok"));
    DbConnection unsealed;
    QVERIFY_THROWS_EXCEPTION(DbError, unsealed.open(target, Password));
    QVERIFY_THROWS_EXCEPTION(DbError, unsealed.open(target, SealedFile::keyFor(target, "guess")));
}

void TestBackup::copyReplacesAnEarlierFile() {
    Vault vault;
    const QString target = vault.dir.filePath(QStringLiteral("copy.mdb"));
    vault.addRows(1, QStringLiteral("first "));
    Backup::write(vault.db, target);
    vault.addRows(1, QStringLiteral("second "));
    Backup::write(vault.db, target);
    DbConnection copy;
    copy.open(target, Password);
    QCOMPARE(titles(copy), (QStringList{"first 0", "second 0"}));
    // Nothing staged is left beside it.
    QCOMPARE(QDir(vault.dir.path()).entryList(QDir::Files),
             (QStringList{DataFile::FileName, QStringLiteral("copy.mdb")}));
}

void TestBackup::copyIntoMissingFolderFails() {
    Vault vault;
    const QString target = vault.dir.filePath(QStringLiteral("missing/copy.mdb"));
    QVERIFY_THROWS_EXCEPTION(StagedFile::Error, Backup::write(vault.db, target));
    QVERIFY(!QFile::exists(target));
}

void TestBackup::theDataFileAndItsCompanionsAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("link");
    for (const char* name : {"cfdb.mdb", "cfdb.mdb-journal", "cfdb.mdb-wal", "cfdb.mdb-shm",
                             "cfdb.mdb.lock", "cfdb.mdb-rekey", "cfdb.mdb-rekey-journal"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
    QTest::newRow("a link to the data file") << QStringLiteral("cfdb.mdb") << true;
}

// The engine deletes its journal at the next save, the lock file goes with the program and a
// re-key replaces its copy: a copy written there would be reported done and then lost.
void TestBackup::theDataFileAndItsCompanionsAreRefused() {
    QFETCH(QString, name);
    QFETCH(bool, link);
    Vault vault;
    vault.addRows(2, QStringLiteral("row "));
    QString target = vault.dir.filePath(name);
    if (link) {
        target = vault.dir.filePath(QStringLiteral("elsewhere.mdb"));
        QVERIFY(QFile::link(vault.path, target));
    }
    const QByteArray before = [&] {
        QFile file(vault.path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    try {
        Backup::write(vault.db, target);
        QFAIL("the copy was written");
    } catch (const StagedFile::Error& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("data file in use")),
                 error.what());
    }
    QCOMPARE(QFile::exists(target), link || name == DataFile::FileName);
    QFile file(vault.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(titles(vault.db).size(), 2);
}

// A copy killed half-way leaves its staged file and the engine's journal of it; the next copy
// into that folder removes them, but nothing a living writer holds and nothing of the user's.
void TestBackup::leftoversOfAKilledCopyAreRemoved() {
    Vault vault;
    const QDir dir(vault.dir.path());
    const auto make = [&](const QString& name) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("half a copy");
    };
    make(QStringLiteral("copy.mdb.cofferly-a1B2c3"));
    make(QStringLiteral("copy.mdb.cofferly-a1B2c3-journal"));
    make(QStringLiteral("old.mdb.cofferly-Zz9Zz9-journal"));
    make(QStringLiteral("copy.mdb.cofferly-liveon"));
    make(QStringLiteral("copy.mdb.a1B2c3"));
    make(QStringLiteral("notes.cofferly-keep"));
    // A writer still at work (another copy of the program) holds its staged file locked.
    const int live =
        ::open(QFile::encodeName(dir.filePath("copy.mdb.cofferly-liveon")).constData(), O_RDWR);
    QVERIFY(live >= 0);
    QCOMPARE(::flock(live, LOCK_EX | LOCK_NB), 0);

    Backup::write(vault.db, dir.filePath(QStringLiteral("copy.mdb")));
    ::close(live);

    QStringList expected{DataFile::FileName, "copy.mdb", "copy.mdb.a1B2c3",
                         "copy.mdb.cofferly-liveon", "notes.cofferly-keep"};
    expected.sort();
    QCOMPARE(dir.entryList(QDir::Files, QDir::Name), expected);
}

// Another connection saves pairs of rows, each pair in one transaction, while copies are taken:
// every copy is whole and holds whole pairs, the first n of them.
void TestBackup::copyTakenWhileAnotherConnectionSavesIsWhole() {
    Vault vault;
    vault.addRows(3000, QStringLiteral("bulk "));
    Saver saver(vault.path);
    int copiesWithPairs = 0;
    for (int i = 0; i < 8; ++i) {
        while (saver.pairsSaved < (i + 1) * 5 && !saver.stopped())
            std::this_thread::yield();
        const QString target = vault.dir.filePath(QStringLiteral("copy%1.mdb").arg(i));
        Backup::write(vault.db, target);
        DbConnection copy;
        copy.open(target, Password);
        QCOMPARE(integrity(copy), QStringLiteral("ok"));
        const QStringList rows = titles(copy);
        QVERIFY(rows.size() >= 3000);
        QCOMPARE(rows.at(2999), QStringLiteral("bulk 2999"));
        const QStringList pairs = rows.mid(3000);
        QCOMPARE(pairs.size() % 2, 0);
        for (qsizetype p = 0; p < pairs.size(); ++p)
            QCOMPARE(pairs.at(p), QStringLiteral("pair %1 %2").arg(p / 2).arg(p % 2 ? 'b' : 'a'));
        if (!pairs.isEmpty())
            ++copiesWithPairs;
    }
    saver.finish();
    QCOMPARE(saver.failure, QString());
    QCOMPARE(copiesWithPairs, 8);
    QVERIFY(saver.pairsSaved >= 40);
}

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
