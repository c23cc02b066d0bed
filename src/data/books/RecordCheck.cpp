#include "data/books/RecordCheck.h"

#include "cipher/CodePage.h"
#include "data/books/BookDescriptor.h"
#include "data/books/BookRecord.h"

namespace {

QStringList unencodable(const QString& text, const CodePage& codePage) {
    QStringList found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
        if ((pair || !codePage.toByte(character.front())) && !found.contains(character))
            found << character;
    }
    return found;
}

} // namespace

std::optional<RecordCheck::Fault>
RecordCheck::check(const BookDescriptor& book, const BookRecord& record, const CodePage& codePage) {
    for (const FieldDescriptor& field : book.fields) {
        if (field.required() && record.text(field.column).isEmpty())
            return Fault{&field, Fault::Kind::Missing, {}};
    }
    for (const FieldDescriptor& field : book.fields) {
        if (!field.encrypted())
            continue;
        const QStringList characters = unencodable(record.text(field.column), codePage);
        if (!characters.isEmpty())
            return Fault{&field, Fault::Kind::Unencodable, characters};
    }
    return std::nullopt;
}
