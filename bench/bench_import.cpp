// Importing a passwords CSV of 100,000 and of 400,000 rows into an empty book: the time per
// 100,000 rows, and how much the program's peak resident memory grows with the file:
//   build/bench/bench_import
// The file is read as a stream, so the peak grows with what each entry leaves behind (a
// 16-byte digest to find entries already there), not with the file's size.

#include "cipher/CodePage.h"
#include "cipher/basBlowfishFns.h"
#include "data/books/BookStore.h"
#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "data/transfer/PasswordTransfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The process's peak resident memory so far, in KiB.
long peakKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

QString writeFile(const QTemporaryDir& dir, int rows) {
    const QString path = dir.filePath(QStringLiteral("passwords-%1.csv").arg(rows));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write("Title,Username,Password,URL,Notes\r\n");
    for (int i = 0; i < rows; ++i)
        file.write(QStringLiteral("Site %1,user%1@example.com,pw-%2-%1,https://site%1.example."
                                  "com,\"A note, with a comma\"\r\n")
                       .arg(i)
                       .arg(i * 7919 % 100003)
                       .toUtf8());
    return path;
}

void importOnce(const QTemporaryDir& dir, int rows) {
    const QString csv = writeFile(dir, rows);
    const QString vault = dir.filePath(QStringLiteral("vault-%1.mdb").arg(rows));
    DataFile::make(vault, QStringLiteral("pw"));
    DbConnection db;
    db.open(vault, QStringLiteral("pw"));
    const CodePage codePage = CodePage::windows1252();
    BookStore store(db, Books::passwords(), codePage, randomKeyString);
    PasswordTransfer transfer(db, store);
    const long before = peakKib();
    QElapsedTimer timer;
    timer.start();
    const PasswordTransfer::Imported result = transfer.importFrom(csv);
    const double seconds = timer.elapsed() / 1000.0;
    std::printf("%7d rows (%6.1f MB file): imported %7d in %6.2f s, %5.2f s per 100,000 rows; "
                "peak memory %+7.1f MB\n",
                rows, QFileInfo(csv).size() / 1e6, result.added, seconds, seconds * 100000 / rows,
                (peakKib() - before) / 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    for (const int rows : {100000, 400000})
        importOnce(dir, rows);
    return 0;
}
