#include "ui/books/BookEditor.h"

#include "data/books/BookDescriptor.h"

BookEditor::BookEditor(const BookDescriptor& book) : book_(book) {}

void BookEditor::setCapacity(const QString& column, int characters) {
    capacity_.insert(column, characters);
}

void BookEditor::forget() {
    recordId_.reset();
    overlong_.clear();
}

QList<BookEditor::Cut> BookEditor::show(const BookRecord& stored) {
    overlong_.clear();
    QList<Cut> cut;
    for (const FieldDescriptor& field : book_.fields) {
        const QString value = stored.text(field.column);
        const auto capacity = capacity_.constFind(field.column);
        if (capacity != capacity_.cend() && value.size() > *capacity) {
            overlong_.insert(field.column, value);
            cut << Cut{&field, value.size()};
        }
    }
    return cut;
}

bool BookEditor::leftUnchanged(const QString& typed, const QString& stored) {
    return !typed.isEmpty() && stored.startsWith(typed);
}

BookRecord BookEditor::saved(const BookRecord& typed) const {
    BookRecord record = typed;
    for (auto stored = overlong_.cbegin(); stored != overlong_.cend(); ++stored) {
        if (leftUnchanged(typed.text(stored.key()), stored.value()))
            record.set(stored.key(), stored.value());
    }
    return record;
}

BookEditor::Decision BookEditor::decide(EditMode mode, const BookRecord& record,
                                        const CodePage& codePage) const {
    if (auto fault = RecordCheck::check(book_, record, codePage))
        return {Action::Refuse, std::move(fault)};
    switch (mode) {
    case EditMode::Add:
        return {Action::Insert, std::nullopt};
    case EditMode::Edit:
        return {recordId_ ? Action::Update : Action::NoRecord, std::nullopt};
    case EditMode::None:
        break;
    }
    return {Action::Nothing, std::nullopt};
}
