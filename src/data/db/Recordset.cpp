// Runs a query to its end on construction and keeps the column names and rows in memory, so
// reading and moving need no statement. The readers go through cell and columnIndex, which turn an
// unknown column or a missing row into a DbError. Writing takes two stages: setValue changes the
// row in memory and notes the column in assigned_, then update turns the noted columns into one
// INSERT or UPDATE, as adding_ tells.
#define SQLITE_HAS_CODEC 1
#include "data/db/Recordset.h"

#include "data/db/DbConnection.h"
#include "data/db/DbError.h"

#include <memory>
#include <sqlite3.h>

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The type of the value in this row decides the variant's type, not the declared type of the
// column. Text and bytes are copied, because the engine's pointers do not outlast the next step.
QVariant columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, i)));
    }
    case SQLITE_TEXT: {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return QVariant(QString::fromUtf8(data, sqlite3_column_bytes(stmt, i)));
    }
    default:
        return QVariant();
    }
}

// Doubles the quotes inside a name, so that a"b becomes "a""b" and stays one identifier.
QString quoted(const QString& identifier) {
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

Recordset::Recordset(DbConnection& db, const QString& sql, const QVariantList& params) : db_(&db) {
    const Statement stmt(db.prepare(sql, params));
    const int count = sqlite3_column_count(stmt.get());
    QStringList tables;
    for (int i = 0; i < count; ++i) {
        columns_.append(QString::fromUtf8(sqlite3_column_name(stmt.get(), i)));
        // Null for a column that is an expression. It is listed as an empty name, so a query that
        // mixes expressions with the columns of a table ends with two names and cannot be updated.
        const char* table = sqlite3_column_table_name(stmt.get(), i);
        tables.append(table ? QString::fromUtf8(table) : QString());
    }
    tables.removeDuplicates();
    if (tables.size() == 1 && !tables.first().isEmpty()) {
        table_ = tables.first();
        const QByteArray tableName = table_.toUtf8();
        for (int i = 0; i < count; ++i) {
            const char* origin = sqlite3_column_origin_name(stmt.get(), i);
            int primaryKey = 0;
            if (origin &&
                sqlite3_table_column_metadata(db.handle(), nullptr, tableName.constData(), origin,
                                              nullptr, nullptr, nullptr, &primaryKey,
                                              nullptr) == SQLITE_OK &&
                primaryKey) {
                keyColumn_ = i;
            }
        }
    }
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row.append(columnValue(stmt.get(), i));
        rows_.append(std::move(row));
    }
    // The loop also ends on an error; only SQLITE_DONE means that the rows are complete.
    if (rc != SQLITE_DONE)
        db.raise();
}

Recordset Recordset::forInsert(DbConnection& db, const QString& table) {
    // LIMIT 0 gives no rows, yet the prepared statement still tells the columns, the table and the
    // key that addNew and update need.
    return Recordset(db, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoted(table)));
}

qsizetype Recordset::columnIndex(const QString& column) const {
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        if (columns_.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw DbError(DbError::ItemNotFound,
                  QStringLiteral("Item cannot be found in the collection corresponding to the "
                                 "requested name or ordinal: %1.")
                      .arg(column));
}

const QVariant& Recordset::cell(const QString& column) const {
    // Looked up before the row is checked, so a wrong name is reported as such even on an empty
    // record set.
    const qsizetype index = columnIndex(column);
    if (eof() || current_ < 0)
        throw DbError(DbError::NoCurrentRow,
                      QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                     "deleted. Requested operation requires a current record."));
    return rows_.at(current_).at(index);
}

const QVariant& Recordset::nonNullCell(const QString& column) const {
    const QVariant& v = cell(column);
    if (v.isNull())
        throw DbError(DbError::InvalidUseOfNull,
                      QStringLiteral("Invalid use of Null: %1.").arg(column));
    return v;
}

bool Recordset::isNull(const QString& column) const {
    return cell(column).isNull();
}
QVariant Recordset::value(const QString& column) const {
    return cell(column);
}
QString Recordset::text(const QString& column) const {
    return nonNullCell(column).toString();
}
double Recordset::number(const QString& column) const {
    return nonNullCell(column).toDouble();
}
qint64 Recordset::integer(const QString& column) const {
    return nonNullCell(column).toLongLong();
}
QDateTime Recordset::date(const QString& column) const {
    return QDateTime::fromString(nonNullCell(column).toString(), Qt::ISODate);
}
bool Recordset::yesNo(const QString& column) const {
    return nonNullCell(column).toLongLong();
}
QByteArray Recordset::bytes(const QString& column) const {
    return nonNullCell(column).toByteArray();
}

void Recordset::requireUpdatable() const {
    if (table_.isEmpty() || keyColumn_ < 0)
        throw DbError(DbError::NotUpdatable, QStringLiteral("The record set cannot be updated."));
}

QString Recordset::quotedTable() const {
    return quoted(table_);
}

void Recordset::setValue(const QString& column, const QVariant& value) {
    requireUpdatable();
    const qsizetype index = columnIndex(column);
    cell(column); // a current row is required
    QVariant stored = value;
    // Kept as ISO text, the form that date() parses; Qt::ISODate leaves out milliseconds.
    if (value.typeId() == QMetaType::QDateTime)
        stored = value.toDateTime().toString(Qt::ISODate);
    rows_[current_][index] = stored;
    // Noted once, so that the SQL names the column once. The value is taken from the row in
    // update, so the last assignment counts.
    if (!assigned_.contains(index))
        assigned_.append(index);
}

void Recordset::addNew() {
    requireUpdatable();
    // The row starts with Null in each column and is only in memory until update writes it.
    rows_.append(QVariantList(columns_.size()));
    current_ = rows_.size() - 1;
    assigned_.clear();
    adding_ = true;
}

// If execute throws, assigned_ and adding_ keep their state, so the same changes are still
// pending. After an insert only the key is filled in: a column left to its default in the table
// stays Null in this snapshot.
void Recordset::update() {
    requireUpdatable();
    cell(columns_.at(0));
    QVariantList& row = rows_[current_];
    QStringList names;
    QVariantList params;
    for (const qsizetype index : std::as_const(assigned_)) {
        names.append(quoted(columns_.at(index)));
        params.append(row.at(index));
    }
    if (adding_) {
        QString sql = names.isEmpty()
                          ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable())
                          : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(quotedTable(), names.join(u','),
                                     QStringList(names.size(), QStringLiteral("?")).join(u','));
        db_->execute(sql, params);
        // The rowid is the value of an INTEGER PRIMARY KEY. It must be read before the connection
        // inserts anything else.
        row[keyColumn_] = qint64(sqlite3_last_insert_rowid(db_->handle()));
        adding_ = false;
    } else if (!names.isEmpty()) {
        for (QString& name : names)
            name += QStringLiteral(" = ?");
        // The key goes last because its placeholder does: with Name and Note assigned in table T
        // keyed by Id, the SQL is UPDATE "T" SET "Name" = ?,"Note" = ? WHERE "Id" = ?.
        params.append(row.at(keyColumn_));
        db_->execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                         .arg(quotedTable(), names.join(u','), quoted(columns_.at(keyColumn_))),
                     params);
    }
    assigned_.clear();
}

void Recordset::moveNext() {
    if (current_ < rows_.size())
        ++current_;
}

void Recordset::moveLast() {
    // In an empty set 0 equals the row count, so eof() is true.
    current_ = rows_.empty() ? 0 : rows_.size() - 1;
}

void Recordset::close() {
    // The columns, table and key column stay, so addNew still works after a close.
    rows_.clear();
    current_ = 0;
    assigned_.clear();
    adding_ = false;
}
