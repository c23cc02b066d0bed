#pragma once

#include "data/books/BookRecord.h"
#include "data/books/RecordCheck.h"
#include "ui/window/Context.h" // EditMode

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class CodePage;
struct BookDescriptor;
struct FieldDescriptor;

// What one book's editor holds besides its boxes, and what it decides, without any widget: the
// record that a save changes, the stored texts that their boxes can only show cut, what a save
// stores and whether it adds, changes or writes nothing. The mode is the window's one editor
// mode, shared by all books, and each decision is given it.
class BookEditor {
  public:
    explicit BookEditor(const BookDescriptor& book);

    // A box that holds at most this many characters of its field; a field without one holds any.
    void setCapacity(const QString& column, int characters);

    // The record read for a view: a save in mode "EDIT" changes it.
    void open(qint64 id) { recordId_ = id; }
    std::optional<qint64> recordId() const { return recordId_; }
    // Nothing is left that a save could write over.
    void forget();

    // The boxes show the stored record; the texts longer than their boxes are kept whole. The
    // fields that are shown cut, with the length of their stored text.
    struct Cut {
        const FieldDescriptor* field;
        qsizetype length;
    };
    QList<Cut> show(const BookRecord& stored);
    // The boxes are emptied: no stored text stands behind them any more.
    void empty();

    // The texts of the boxes the user types in, as they stand once a record or the emptied
    // boxes are shown: typing is what differs from them.
    void setShown(const BookRecord& boxes) { shown_ = boxes; }
    // Whether the boxes hold typing that no save has written: a box differs from what was shown,
    // and some box holds text (boxes the user emptied hold nothing that could be lost).
    bool unsaved(const BookRecord& boxes) const;

    // What a save stores: the typed texts, but the whole stored text where its box shows it cut
    // and the user left it unchanged.
    BookRecord saved(const BookRecord& typed) const;
    // Whether a typed text leaves a stored text that its box of this many characters shows cut
    // unchanged: only exactly the beginning the box showed does. A shortened text is a change.
    static bool leftUnchanged(const QString& typed, const QString& stored, int capacity);

    // A save by the mode: the record is checked first, in every mode; then "ADD" inserts it,
    // "EDIT" changes the record read (or finds none to change), any other mode writes nothing.
    enum class Action { Refuse, Nothing, Insert, Update, NoRecord };
    struct Decision {
        Action action;
        std::optional<RecordCheck::Fault> fault; // why it is refused
    };
    Decision decide(EditMode mode, const BookRecord& record, const CodePage& codePage) const;

  private:
    const BookDescriptor& book_;
    QHash<QString, int> capacity_;
    std::optional<qint64> recordId_;
    // The stored texts that their boxes show cut, by column.
    QHash<QString, QString> overlong_;
    BookRecord shown_;
};
