/*
 * Makes two passes over the book's fields, so a blank required field is reported even when an
 * earlier field holds an unencodable character.
 */
#include "data/books/RecordCheck.h"

#include "cipher/CodePage.h"
#include "data/books/BookDescriptor.h"
#include "data/books/BookRecord.h"

std::optional<RecordCheck::Fault>
RecordCheck::check(const BookDescriptor& book, const BookRecord& record, const CodePage& codePage) {
    // The fault points at an element of book.fields, so the book must outlive the result.
    for (const FieldDescriptor& field : book.fields) {
        if (field.required() && record.text(field.column).isEmpty())
            return Fault{&field, Fault::Kind::Missing, {}};
    }
    for (const FieldDescriptor& field : book.fields) {
        if (!field.encrypted())
            continue;
        const QStringList characters = codePage.unencodable(record.text(field.column));
        if (!characters.isEmpty())
            return Fault{&field, Fault::Kind::Unencodable, characters};
    }
    return std::nullopt;
}
