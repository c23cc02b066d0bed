#pragma once

#include "data/books/RecordCheck.h"

#include <QString>

// Why an import leaves a record out, as its summary says it: "it has no user name", "its comment
// holds the character "Ж", which the code page cannot hold" (the first such character).
namespace ImportReason {

QString of(const RecordCheck::Fault& fault);

} // namespace ImportReason
