#include "data/db/Transaction.h"

#include "data/db/DbConnection.h"

Transaction::Transaction(DbConnection& db) : db_(db) {
    db_.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction() {
    if (!open_)
        return;
    try {
        db_.execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // The engine has already rolled back a transaction that it could not go on with.
    }
}

void Transaction::commit() {
    db_.execute(QStringLiteral("COMMIT"));
    open_ = false;
}
