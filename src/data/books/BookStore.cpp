#define SQLITE_HAS_CODEC 1
#include "data/books/BookStore.h"

#include "cipher/CodePage.h"
#include "cipher/basBlowfishFns.h"
#include "data/books/EncryptedField.h"
#include "data/books/FieldFolding.h"
#include "data/db/Caseless.h"
#include "data/db/DbConnection.h"
#include "data/db/DbError.h"
#include "data/db/Recordset.h"

#include <QHash>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

} // namespace

BookStore::BookStore(DbConnection& db, const BookDescriptor& book, const CodePage& codePage,
                     KeyMaker makeKey)
    : db_(db), book_(book), codePage_(codePage), makeKey_(std::move(makeKey)) {}

// One pass over the query: each line's columns go straight from the engine's UTF-8 into the
// buffer, without a string object per line.
QString BookStore::listQuery() const {
    return QStringLiteral("SELECT z_id, %1 FROM %2 ORDER BY %3 COLLATE %4 ASC")
        .arg(book_.lineColumns.join(u','), book_.table, book_.sortColumn,
             QString::fromLatin1(Caseless::CollationName));
}

BookLines BookStore::list() const {
    const std::unique_ptr<sqlite3_stmt, StatementDeleter> stmt(db_.prepare(listQuery(), {}));
    const QByteArray separator = book_.lineSeparator.toUtf8();
    const int columns = int(book_.lineColumns.size());
    BookLines lines;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto text = [&](int i) {
            return reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), i));
        };
        lines.append(sqlite3_column_int64(stmt.get(), 0), text(1),
                     sqlite3_column_bytes(stmt.get(), 1));
        for (int i = 2; i <= columns; ++i) {
            lines.extendLast(separator.constData(), separator.size());
            lines.extendLast(text(i), sqlite3_column_bytes(stmt.get(), i));
        }
    }
    if (rc != SQLITE_DONE)
        db_.raise();
    lines.squeeze();
    return lines;
}

std::vector<std::optional<SealedEntry::Field>>
BookStore::sealedField(const QString& column, const BookLines& lines) const {
    const FieldDescriptor* field = book_.field(column);
    if (!field || !field->encrypted())
        throw std::invalid_argument("no such encrypted field in the book");
    QHash<qint64, qsizetype> rowOf;
    rowOf.reserve(lines.size());
    for (qsizetype row = 0; row < lines.size(); ++row)
        rowOf.insert(lines.id(row), row);

    // Straight from the engine's row into the stored form, without a copy in between.
    std::vector<std::optional<SealedEntry::Field>> sealed(size_t(lines.size()));
    const std::unique_ptr<sqlite3_stmt, StatementDeleter> stmt(db_.prepare(
        QStringLiteral("SELECT z_id, %1, %2 FROM %3").arg(column, field->keyColumn, book_.table),
        {}));
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const qsizetype row = rowOf.value(sqlite3_column_int64(stmt.get(), 0), -1);
        if (row < 0 || sqlite3_column_type(stmt.get(), 1) == SQLITE_NULL ||
            sqlite3_column_type(stmt.get(), 2) == SQLITE_NULL)
            continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
        const QString stored = QString::fromUtf8(text, sqlite3_column_bytes(stmt.get(), 1));
        const auto* key = static_cast<const char*>(sqlite3_column_blob(stmt.get(), 2));
        sealed[size_t(row)] =
            SealedEntry::Field{stored, QByteArray(key, sqlite3_column_bytes(stmt.get(), 2))};
    }
    if (rc != SQLITE_DONE)
        db_.raise();
    return sealed;
}

FoldedLines BookStore::foldedField(const QString& column, const BookLines& lines) const {
    return FieldFolding::fold(sealedField(column, lines), codePage_);
}

std::optional<BookRecord> BookStore::read(qint64 id) const {
    Recordset row(db_, QStringLiteral("SELECT * FROM %1 WHERE z_id = ?").arg(book_.table), {id});
    if (row.eof())
        return std::nullopt;
    return recordAt(row);
}

QList<BookRecord> BookStore::readAll() const {
    Recordset rows(db_, QStringLiteral("SELECT * FROM %1 ORDER BY z_id").arg(book_.table));
    QList<BookRecord> records;
    records.reserve(rows.recordCount());
    for (; !rows.eof(); rows.moveNext())
        records.append(recordAt(rows));
    return records;
}

BookRecord BookStore::recordAt(const Recordset& row) const {
    BookRecord record;
    for (const FieldDescriptor& field : book_.fields) {
        if (!field.encrypted()) {
            record.set(field.column, row.isNull(field.column)
                                         ? std::nullopt
                                         : std::optional<QString>(row.text(field.column)));
            continue;
        }
        try {
            record.set(field.column,
                       EncryptedField::open(row, field.column, field.keyColumn, codePage_));
        } catch (const EncryptedField::Unreadable&) {
            record.set(field.column, std::nullopt);
            record.unreadable << field.name;
        }
    }
    return record;
}

QStringList BookStore::writtenColumns() const {
    QStringList columns;
    for (const FieldDescriptor& field : book_.fields) {
        columns << field.column;
        if (field.encrypted())
            columns << field.keyColumn;
    }
    return columns + book_.spareKeyColumns;
}

// In the order of writtenColumns(): each encrypted field is followed by its fresh key.
QVariantList BookStore::writtenValues(const BookRecord& values) const {
    QVariantList row;
    for (const FieldDescriptor& field : book_.fields) {
        if (!field.encrypted()) {
            const auto value = values.values.value(field.column);
            row << (value ? QVariant(*value) : QVariant());
            continue;
        }
        const QByteArray key = TextToKeyBytes(makeKey_(), codePage_);
        row << EncryptedField::seal(values.text(field.column), key, codePage_) << key;
    }
    for (qsizetype i = 0; i < book_.spareKeyColumns.size(); ++i)
        row << TextToKeyBytes(makeKey_(), codePage_);
    return row;
}

int BookStore::write(const QString& sql, const QVariantList& params) {
    const qint64 before = db_.totalChanges();
    const int rows = db_.execute(sql, params);
    written_ += db_.totalChanges() - before;
    return rows;
}

qint64 BookStore::insert(const BookRecord& values) {
    const QStringList columns = writtenColumns();
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    write(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(book_.table, columns.join(u','), marks.join(u',')),
          writtenValues(values));
    return sqlite3_last_insert_rowid(db_.handle());
}

bool BookStore::update(qint64 id, const BookRecord& values) {
    QStringList assignments;
    for (const QString& column : writtenColumns())
        assignments << column + QStringLiteral(" = ?");
    QVariantList params = writtenValues(values);
    params << id;
    return write(QStringLiteral("UPDATE %1 SET %2 WHERE z_id = ?")
                     .arg(book_.table, assignments.join(u',')),
                 params) > 0;
}

void BookStore::remove(qint64 id) {
    write(QStringLiteral("DELETE FROM %1 WHERE z_id = ?").arg(book_.table), {id});
}
