#pragma once

#include "cipher/basBlowfish.h"
#include "cipher/basBlowfishFns.h"
#include "data/db/CrashRecords.h"
#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"

#include <QHash>
#include <QTest>

// What a test that kills a writer checks in the data file it left: the engine finds the file
// whole, and every row is the record its serial names, field for field.
namespace CrashChecks {

inline void checkIntegrity(DbConnection& db) {
    Recordset check(db, QStringLiteral("PRAGMA integrity_check"));
    QCOMPARE(check.recordCount(), 1);
    QCOMPARE(check.text(QStringLiteral("integrity_check")), QStringLiteral("ok"));
}

// Every field of the row is the record its serial names: plain fields as written, encrypted
// fields whole and decrypting to the written text under their own key column.
inline void checkRowIsWhole(const Recordset& row, const BookDescriptor& book, qint64 serial) {
    const BookRecord expected = CrashRecords::record(serial);
    for (const FieldDescriptor& field : book.fields) {
        const QString plain = expected.text(field.column);
        QVERIFY2(!row.isNull(field.column), qPrintable(field.column));
        if (!field.encrypted()) {
            QCOMPARE(row.text(field.column), plain);
            continue;
        }
        QVERIFY2(!row.isNull(field.keyColumn), qPrintable(field.keyColumn));
        const QByteArray key = row.bytes(field.keyColumn);
        QCOMPARE(key.size(), 16);
        QVERIFY(BlowfishSetKey(key));
        const QString stored = row.text(field.column);
        QCOMPARE(stored.size(), 8 * (plain.size() / 8 + 1));
        QCOMPARE(DecryptText(stored, CrashRecords::codePage()), plain);
    }
}

// The serial of every row of the book, each row checked whole.
inline QHash<qint64, qint64> wholeRows(DbConnection& db, const BookDescriptor& book) {
    QHash<qint64, qint64> found;
    const FieldDescriptor& marker = CrashRecords::serialField(book);
    Recordset row(db, QStringLiteral("SELECT * FROM %1").arg(book.table));
    for (; !row.eof(); row.moveNext()) {
        const qint64 id = row.integer(QStringLiteral("z_id"));
        const qint64 serial = CrashRecords::serialIn(row.text(marker.column));
        if (serial < 0 || CrashRecords::bookOf(serial).table != book.table) {
            QTest::qFail(qPrintable(QStringLiteral("%1 row %2 holds no record of this book")
                                        .arg(book.table)
                                        .arg(id)),
                         __FILE__, __LINE__);
            return found;
        }
        checkRowIsWhole(row, book, serial);
        if (QTest::currentTestFailed())
            return found;
        found.insert(id, serial);
    }
    return found;
}

} // namespace CrashChecks
