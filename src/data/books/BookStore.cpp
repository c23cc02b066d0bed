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
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The writes whose rows a store remembers, for a reload that reads those rows alone; after more
// writes (even of one row) the book is read whole.
constexpr size_t RememberedWrites = 32;

QByteArrayView textAt(sqlite3_stmt* stmt, int column) {
    return QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                          sqlite3_column_bytes(stmt, column));
}

// The stored form and the key in the statement's second and third columns, straight from the
// engine's row without a copy in between; none where either is Null.
std::optional<SealedEntry::Field> sealedAt(sqlite3_stmt* stmt) {
    if (sqlite3_column_type(stmt, 1) == SQLITE_NULL || sqlite3_column_type(stmt, 2) == SQLITE_NULL)
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    const auto* key = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
    return SealedEntry::Field{QString::fromUtf8(text, sqlite3_column_bytes(stmt, 1)),
                              QByteArray(key, sqlite3_column_bytes(stmt, 2))};
}

// The list line of the statement's row: its columns from the second on, joined.
template <typename Append>
void appendLine(sqlite3_stmt* stmt, int columns, QByteArrayView separator, Append append) {
    for (int i = 1; i <= columns; ++i) {
        if (i > 1)
            append(separator);
        append(textAt(stmt, i));
    }
}

} // namespace

BookStore::BookStore(DbConnection& db, const BookDescriptor& book, const CodePage& codePage,
                     KeyMaker makeKey)
    : db_(db), book_(book), codePage_(codePage), makeKey_(std::move(makeKey)) {}

// The ids order the rows whose sort values the collation holds equal, so that the order is the
// same at every reading and a row changed alone can be put in its place without one.
QString BookStore::listQuery() const {
    return QStringLiteral("SELECT z_id, %1 FROM %2 ORDER BY %3 COLLATE %4 ASC, z_id ASC")
        .arg(book_.lineColumns.join(u','), book_.table, book_.sortColumn,
             QString::fromLatin1(Caseless::CollationName));
}

// One pass over the query: each line's columns go straight from the engine's UTF-8 into the
// buffer, without a string object per line.
BookLines BookStore::list() const {
    const Statement stmt(db_.prepare(listQuery(), {}));
    const QByteArray separator = book_.lineSeparator.toUtf8();
    const int columns = int(book_.lineColumns.size());
    BookLines lines;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        lines.append(sqlite3_column_int64(stmt.get(), 0), nullptr, 0);
        appendLine(stmt.get(), columns, separator,
                   [&lines](QByteArrayView part) { lines.extendLast(part.data(), part.size()); });
    }
    if (rc != SQLITE_DONE)
        db_.raise();
    lines.squeeze();
    return lines;
}

// The changed rows are taken out first, so that the lines left hold the rows the file holds
// unchanged, in its order; each row is then put in before the first line that sorts after it,
// found by halving, with the sort values of the lines looked up by their ids.
std::optional<std::vector<BookLines::Edit>> BookStore::relist(BookLines& lines,
                                                              const QList<qint64>& ids) const {
    QList<qint64> changed;
    for (const qint64 id : ids) {
        if (!changed.contains(id))
            changed << id;
    }
    std::vector<BookLines::Edit> edits;
    for (const qint64 id : std::as_const(changed)) {
        const qsizetype row = lines.rowOf(id);
        if (row >= 0) {
            lines.remove(row);
            edits.push_back({BookLines::Edit::Remove, row, id});
        }
    }

    // Prepared once; find() binds each to the id of the row it is to step to.
    const Statement line(
        db_.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE z_id = ?")
                        .arg(book_.sortColumn, book_.lineColumns.join(u','), book_.table),
                    {qint64(0)}));
    const Statement sortValue(db_.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE z_id = ?").arg(book_.sortColumn, book_.table),
        {qint64(0)}));
    // Steps the statement to the row with the id: false where there is none.
    const auto find = [this](sqlite3_stmt* stmt, qint64 id) {
        sqlite3_reset(stmt);
        sqlite3_bind_int64(stmt, 1, id);
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            db_.raise();
        return rc == SQLITE_ROW;
    };
    const QByteArray separator = book_.lineSeparator.toUtf8();
    for (const qint64 id : std::as_const(changed)) {
        if (!find(line.get(), id))
            continue; // deleted
        if (sqlite3_column_type(line.get(), 0) != SQLITE_TEXT)
            return std::nullopt;
        const QByteArrayView value = textAt(line.get(), 0);
        qsizetype begin = 0;
        qsizetype end = lines.size();
        while (begin < end) {
            const qsizetype middle = begin + (end - begin) / 2;
            const qint64 middleId = lines.id(middle);
            if (!find(sortValue.get(), middleId) ||
                sqlite3_column_type(sortValue.get(), 0) != SQLITE_TEXT)
                return std::nullopt;
            const int order = Caseless::compare(textAt(sortValue.get(), 0), value);
            if (order < 0 || (order == 0 && middleId < id))
                begin = middle + 1;
            else
                end = middle;
        }
        QByteArray text;
        appendLine(line.get(), int(book_.lineColumns.size()), separator,
                   [&text](QByteArrayView part) { text.append(part); });
        lines.insert(begin, id, text);
        edits.push_back({BookLines::Edit::Insert, begin, id});
    }
    return edits;
}

std::vector<std::optional<SealedEntry::Field>>
BookStore::sealedField(const QString& column, const BookLines& lines) const {
    QHash<qint64, qsizetype> rowOf;
    rowOf.reserve(lines.size());
    for (qsizetype row = 0; row < lines.size(); ++row)
        rowOf.insert(lines.id(row), row);
    std::vector<std::optional<SealedEntry::Field>> sealed(size_t(lines.size()));
    const Statement stmt(db_.prepare(sealedQuery(column), {}));
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const qsizetype row = rowOf.value(sqlite3_column_int64(stmt.get(), 0), -1);
        if (row >= 0)
            sealed[size_t(row)] = sealedAt(stmt.get());
    }
    if (rc != SQLITE_DONE)
        db_.raise();
    return sealed;
}

FoldedLines BookStore::foldedField(const QString& column, const BookLines& lines) const {
    return FieldFolding::fold(sealedField(column, lines), codePage_);
}

FoldedLines BookStore::foldedField(const QString& column, qint64 id) const {
    const Statement stmt(
        db_.prepare(sealedQuery(column) + QStringLiteral(" WHERE z_id = ?"), {id}));
    FieldFolding::Rows rows(1);
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW)
        rows[0] = sealedAt(stmt.get());
    else if (rc != SQLITE_DONE)
        db_.raise();
    return FieldFolding::fold(std::move(rows), codePage_);
}

QString BookStore::sealedQuery(const QString& column) const {
    const FieldDescriptor* field = book_.field(column);
    if (!field || !field->encrypted())
        throw std::invalid_argument("no such encrypted field in the book");
    return QStringLiteral("SELECT z_id, %1, %2 FROM %3").arg(column, field->keyColumn, book_.table);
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

void BookStore::remember(qint64 id) {
    ++writes_;
    lastWritten_.push_back(id);
    if (lastWritten_.size() > RememberedWrites)
        lastWritten_.pop_front();
}

std::optional<QList<qint64>> BookStore::writtenSince(qint64 writes) const {
    const qint64 count = writes_ - writes;
    if (count < 0 || count > qint64(lastWritten_.size()))
        return std::nullopt;
    return QList<qint64>(lastWritten_.end() - count, lastWritten_.end());
}

qint64 BookStore::insert(const BookRecord& values) {
    const QStringList columns = writtenColumns();
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    write(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(book_.table, columns.join(u','), marks.join(u',')),
          writtenValues(values));
    const qint64 id = sqlite3_last_insert_rowid(db_.handle());
    remember(id);
    return id;
}

bool BookStore::update(qint64 id, const BookRecord& values) {
    QStringList assignments;
    for (const QString& column : writtenColumns())
        assignments << column + QStringLiteral(" = ?");
    QVariantList params = writtenValues(values);
    params << id;
    const int rows = write(
        QStringLiteral("UPDATE %1 SET %2 WHERE z_id = ?").arg(book_.table, assignments.join(u',')),
        params);
    remember(id);
    return rows > 0;
}

void BookStore::remove(qint64 id) {
    write(QStringLiteral("DELETE FROM %1 WHERE z_id = ?").arg(book_.table), {id});
    remember(id);
}
