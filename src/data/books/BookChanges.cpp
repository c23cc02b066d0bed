#include "data/books/BookChanges.h"

#include "data/books/BookStore.h"
#include "data/db/DbConnection.h"
#include "data/db/DbError.h"

BookChanges::BookChanges(DbConnection& db, QList<const BookStore*> stores)
    : db_(db), stores_(std::move(stores)) {}

QList<const BookStore*> BookChanges::changed() {
    lookAtVersion();
    if (!writtenOnlyByStores())
        return stores_;
    QList<const BookStore*> changed;
    for (const BookStore* store : stores_) {
        if (store->written() != written_.value(store))
            changed << store;
    }
    return changed;
}

std::optional<QList<qint64>> BookChanges::changedRows(const BookStore* store) const {
    if (!writtenOnlyByStores())
        return std::nullopt;
    return store->writtenSince(writes_.value(store));
}

void BookChanges::lookAtVersion() {
    openingSeen_ = db_.openings();
    try {
        versionSeen_ = db_.dataVersion();
    } catch (const DbError&) {
        versionSeen_.reset();
    }
}

// Every row this connection changed was changed by a store, and no other connection wrote.
bool BookChanges::writtenOnlyByStores() const {
    if (!read_ || !versionSeen_ || *versionSeen_ != dataVersion_ || db_.openings() != openings_)
        return false;
    qint64 byStores = 0;
    for (const BookStore* store : stores_)
        byStores += store->written() - written_.value(store);
    return db_.totalChanges() - totalChanges_ == byStores;
}

// Lists read where the data version cannot be read, or inside a transaction, leave every book to
// be read again next time.
void BookChanges::read() {
    if (!versionSeen_)
        lookAtVersion();
    read_ = versionSeen_ && !db_.inTransaction();
    if (read_)
        dataVersion_ = *versionSeen_;
    versionSeen_.reset();
    openings_ = openingSeen_;
    totalChanges_ = db_.totalChanges();
    for (const BookStore* store : stores_) {
        written_.insert(store, store->written());
        writes_.insert(store, store->writes());
    }
}
