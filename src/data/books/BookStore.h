#pragma once

#include "data/books/BookDescriptor.h"
#include "data/books/BookLines.h"
#include "data/books/BookRecord.h"
#include "data/books/FoldedLines.h"

#include <functional>
#include <optional>

class CodePage;
class DbConnection;
class Recordset;

// Everything a book does with the data file, built from the book's descriptor: its list, one
// record in plain values, a write in one statement with a fresh key for every encrypted field,
// and the deletion of a record.
class BookStore {
  public:
    using KeyMaker = std::function<QString()>;

    BookStore(DbConnection& db, const BookDescriptor& book, const CodePage& codePage,
              KeyMaker makeKey);

    const BookDescriptor& descriptor() const { return book_; }
    const CodePage& codePage() const { return codePage_; }

    // The list lines in the book's order (letter case ignored), with their ids.
    BookLines list() const;
    // The query the list is read with.
    QString listQuery() const;

    // A field of every listed record, folded for a search, row for row beside the lines: an
    // encrypted field is decrypted under its own key, folded, and its plain text overwritten at
    // once. A record without the field, or whose field cannot be read, gets an empty row.
    FoldedLines foldedField(const QString& column, const BookLines& lines) const;

    // The record, or no value when no row has the id. Encrypted fields are decrypted, each under
    // its own key column.
    std::optional<BookRecord> read(qint64 id) const;
    // Every record of the book in the order of their ids, read the same way in one pass.
    QList<BookRecord> readAll() const;

    // Writes every field of the descriptor: encrypted fields under fresh keys, the others as
    // given (a field without a value as Null). Each write is one statement, so a failure leaves
    // the row as it was.
    qint64 insert(const BookRecord& values);
    // False when the row no longer exists; nothing is written then.
    bool update(qint64 id, const BookRecord& values);
    void remove(qint64 id);

  private:
    BookRecord recordAt(const Recordset& row) const;
    QStringList writtenColumns() const;
    QVariantList writtenValues(const BookRecord& values) const;

    DbConnection& db_;
    const BookDescriptor& book_;
    const CodePage& codePage_;
    KeyMaker makeKey_;
};
