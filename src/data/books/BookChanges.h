#pragma once

#include <QHash>
#include <QList>
#include <optional>

class BookStore;
class DbConnection;

// Which books may hold something else in the data file than their lists show, since the lists
// were last read. Writes through a book's store change only that book, and only the rows the
// store wrote. Anything else that the file shows (a write of this connection outside the stores,
// one by another connection, which the engine's data version tells, the file opened anew, or
// lists read inside a transaction that may yet be rolled back) may have changed every book.
class BookChanges {
  public:
    BookChanges(DbConnection& db, QList<const BookStore*> stores);

    // The stores whose books must be read again; every store when nothing has been read yet.
    QList<const BookStore*> changed();
    // After changed(): the ids of the rows that alone may have changed in the store's book,
    // where the store's own writes tell them all; no value where the book must be read whole.
    std::optional<QList<qint64>> changedRows(const BookStore* store) const;
    // The lists show what the data file holds now, as changed() saw it last.
    void read();

  private:
    void lookAtVersion();
    bool writtenOnlyByStores() const;

    DbConnection& db_;
    const QList<const BookStore*> stores_;
    bool read_ = false;
    int openings_ = 0;
    qint64 dataVersion_ = 0;
    // The data version that changed() saw, and of which opening: read() keeps them, so that a
    // write by another program while the lists are read is read at the next reload. No value
    // where it could not be read.
    std::optional<qint64> versionSeen_;
    int openingSeen_ = 0;
    qint64 totalChanges_ = 0;
    QHash<const BookStore*, qint64> written_;
    QHash<const BookStore*, qint64> writes_;
};
