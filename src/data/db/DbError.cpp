/*
 * Sorts errors by the engine's primary code, the low byte of the number.
 */
#include "data/db/DbError.h"

#include <sqlite3.h>

DbError::DbError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

bool DbError::isBusy() const {
    // SQLITE_BUSY_SNAPSHOT is 517, which gives 5, SQLITE_BUSY.
    const int primary = number_ & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool DbError::isWrongKey() const {
    return (number_ & 0xFF) == SQLITE_NOTADB;
}
