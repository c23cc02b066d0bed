#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One field of a book: where it is stored, which control shows it, how messages name it, the
// message when it is required and left empty, and for an encrypted field the key column that
// holds its own key.
struct FieldDescriptor {
    QString column;
    QString control;
    QString name;
    QString requiredMessage; // empty: the field may be empty
    QString keyColumn;       // empty: stored in plain text

    bool required() const { return !requiredMessage.isEmpty(); }
    bool encrypted() const { return !keyColumn.isEmpty(); }
};

// A book as data: its table, its number for the delete dialog, the list's sort column and line,
// and its fields in the order their checks run.
struct BookDescriptor {
    int number = 0;
    QString table;
    QString sortColumn;
    // The list line: these columns joined by the separator, a Null column as empty text.
    QStringList lineColumns;
    QString lineSeparator;
    QList<FieldDescriptor> fields;
    // Key columns that receive a fresh key at every save although no field is stored under them.
    QStringList spareKeyColumns;

    const FieldDescriptor* field(const QString& column) const;
    QStringList controls() const;
};

namespace Books {

const BookDescriptor& passwords();
const BookDescriptor& phones();
const BookDescriptor& emails();
const BookDescriptor& addresses();
const BookDescriptor& businessCards();
const BookDescriptor& notes();

// Books 1 to 6 in the order of their numbers.
const QList<const BookDescriptor*>& all();
// The book of a number, or nullptr for any other number.
const BookDescriptor* byNumber(int number);

} // namespace Books
