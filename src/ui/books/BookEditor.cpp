/*
 * Holds the state behind one book's boxes between a view and a save: the id of the record read,
 * the full texts whose boxes are too short for them, and the box texts as last shown. A view fills
 * these through open(), show() and setShown(). For a save, saved() puts full texts back into the
 * typed ones, and decide() checks a record and picks the action from the mode and the id.
 * Capacities have to be set before show(), because a column without one is not counted as cut.
 */
#include "ui/books/BookEditor.h"

#include "data/books/BookDescriptor.h"
#include "data/db/SecureBuffer.h"

BookEditor::BookEditor(const BookDescriptor& book) : book_(book) {}

void BookEditor::setCapacity(const QString& column, int characters) {
    capacity_.insert(column, characters);
}

void BookEditor::forget() {
    recordId_.reset();
    empty();
}

// The texts kept whole and the texts shown may be decrypted values: overwritten, not just let go.
void BookEditor::empty() {
    for (QString& text : overlong_)
        SecureBuffer::wipe(text);
    overlong_.clear();
    for (std::optional<QString>& text : shown_.values) {
        if (text)
            SecureBuffer::wipe(*text);
    }
    shown_ = BookRecord();
}

QList<BookEditor::Cut> BookEditor::show(const BookRecord& stored) {
    overlong_.clear();
    QList<Cut> cut;
    for (const FieldDescriptor& field : book_.fields) {
        const QString value = stored.text(field.column);
        const auto capacity = capacity_.constFind(field.column);
        // A box for 10 characters cuts a stored text of 14 and reports the length 14; a text of
        // exactly 10 fits and is not kept.
        if (capacity != capacity_.cend() && value.size() > *capacity) {
            overlong_.insert(field.column, value);
            cut << Cut{&field, value.size()};
        }
    }
    return cut;
}

bool BookEditor::leftUnchanged(const QString& typed, const QString& stored, int capacity) {
    // With a capacity of 5 and "Hamburg" stored, "Hambu" is unchanged, while "Hamb" and "Hambur"
    // are both changes.
    return typed == stored.left(capacity);
}

BookRecord BookEditor::saved(const BookRecord& typed) const {
    BookRecord record = typed;
    for (auto stored = overlong_.cbegin(); stored != overlong_.cend(); ++stored) {
        const QString& column = stored.key();
        if (leftUnchanged(typed.text(column), stored.value(), capacity_.value(column)))
            record.set(column, stored.value());
    }
    return record;
}

bool BookEditor::unsaved(const BookRecord& boxes) const {
    bool typed = false;
    bool changed = false;
    for (auto box = boxes.values.cbegin(); box != boxes.values.cend(); ++box) {
        const QString text = box->value_or(QString());
        // The two flags may come from different boxes: emptying one box while another still holds
        // its shown text counts as unsaved.
        typed = typed || !text.isEmpty();
        changed = changed || text != shown_.text(box.key());
    }
    return typed && changed;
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
