#pragma once

#include "data/books/BookDescriptor.h"
#include "data/books/BookLines.h"
#include "data/books/BookRecord.h"
#include "data/books/FoldedLines.h"
#include "data/health/SealedEntry.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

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

    // The list lines in the book's order (letter case ignored; rows that sort alike in the
    // order of their ids), with their ids.
    BookLines list() const;
    // The query the list is read with.
    QString listQuery() const;
    // Brings lines that list() read up to date where only the rows of the ids given may have
    // changed since: each is taken out and, where the book still holds it, put in again at its
    // place in the order, so that the lines are those list() would read now. The edits made, in
    // their order; no value where a row's place cannot be told without reading the list (a
    // sort value that is not text), and the lines may then be half edited.
    std::optional<std::vector<BookLines::Edit>> relist(BookLines& lines,
                                                       const QList<qint64>& ids) const;

    // An encrypted field of every listed record in its stored form beside its key, row for row
    // beside the lines, for a search that also looks in it (FieldFolding decrypts and folds
    // them). A record without the field gets no value.
    std::vector<std::optional<SealedEntry::Field>> sealedField(const QString& column,
                                                               const BookLines& lines) const;
    // The same decrypted under each key, folded, and the plain text overwritten at once; a field
    // that cannot be read gets an empty row.
    FoldedLines foldedField(const QString& column, const BookLines& lines) const;
    // The same for the one record, in one row.
    FoldedLines foldedField(const QString& column, qint64 id) const;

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
    // The rows this store's writes have changed, as the engine counts them: what a reload of
    // the lists compares with the connection's count of all its changes.
    qint64 written() const { return written_; }
    // The writes this store has made, and the ids of the rows written since the count given
    // (oldest first); no value where they are more than the store remembers.
    qint64 writes() const { return writes_; }
    std::optional<QList<qint64>> writtenSince(qint64 writes) const;

  private:
    // Runs a write and counts the rows it changed.
    int write(const QString& sql, const QVariantList& params);
    // Counts a write of the row with the id, whether or not it changed the row.
    void remember(qint64 id);
    // The ids, stored forms and keys of an encrypted field of every row.
    QString sealedQuery(const QString& column) const;
    BookRecord recordAt(const Recordset& row) const;
    QStringList writtenColumns() const;
    QVariantList writtenValues(const BookRecord& values) const;

    DbConnection& db_;
    const BookDescriptor& book_;
    const CodePage& codePage_;
    KeyMaker makeKey_;
    qint64 written_ = 0;
    qint64 writes_ = 0;
    std::deque<qint64> lastWritten_;
};
