/*
 * An exception carrying an error number and its description, also as what().
 */
#include "DbError.h"

DbError::DbError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
