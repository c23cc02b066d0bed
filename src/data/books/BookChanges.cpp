#include "data/books/BookChanges.h"

#include "data/books/BookStore.h"
#include "data/db/DbConnection.h"
#include "data/db/DbError.h"

BookChanges::BookChanges(DbConnection& db, QList<const BookStore*> stores)
    : db_(db), stores_(std::move(stores)) {}

QList<const BookStore*> BookChanges::changed() {
    try {
        if (!writtenOnlyByStores())
            return stores_;
    } catch (const DbError&) {
        return stores_;
    }
    QList<const BookStore*> changed;
    for (const BookStore* store : stores_) {
        if (store->written() != written_.value(store))
            changed << store;
    }
    return changed;
}

std::optional<QList<qint64>> BookChanges::changedRows(const BookStore* store) {
    try {
        if (!writtenOnlyByStores())
            return std::nullopt;
    } catch (const DbError&) {
        return std::nullopt;
    }
    return store->writtenSince(writes_.value(store));
}

// Every row this connection changed was changed by a store, and no other connection wrote.
bool BookChanges::writtenOnlyByStores() {
    if (!read_ || db_.openings() != openings_ || db_.dataVersion() != dataVersion_)
        return false;
    qint64 byStores = 0;
    for (const BookStore* store : stores_)
        byStores += store->written() - written_.value(store);
    return db_.totalChanges() - totalChanges_ == byStores;
}

// A data version that cannot be read now leaves every book to be read again next time.
void BookChanges::read() {
    try {
        dataVersion_ = db_.dataVersion();
    } catch (const DbError&) {
        read_ = false;
        return;
    }
    read_ = true;
    openings_ = db_.openings();
    totalChanges_ = db_.totalChanges();
    for (const BookStore* store : stores_) {
        written_.insert(store, store->written());
        writes_.insert(store, store->writes());
    }
}
