/*
 * Words a fault as a phrase for the summary. Every kind but Missing must carry at least one
 * character to quote.
 */
#include "data/transfer/ImportReason.h"

#include "data/books/BookDescriptor.h"

QString ImportReason::of(const RecordCheck::Fault& fault) {
    if (fault.kind == RecordCheck::Fault::Kind::Missing)
        return QStringLiteral("it has no %1").arg(fault.field->name);
    return QStringLiteral("its %1 holds the character \"%2\", which the code page cannot hold")
        .arg(fault.field->name, fault.characters.first());
}
