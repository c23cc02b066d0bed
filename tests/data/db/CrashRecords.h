#pragma once

#include "cipher/CodePage.h"
#include "data/books/BookDescriptor.h"
#include "data/books/BookRecord.h"

#include <QRandomGenerator>
#include <QString>

// The records the crash saver writes, shared with the test that kills it. Every record is made
// from a serial number alone, and its first plain field holds that number, so any row found in
// the data file tells which record it must be, field for field.
namespace CrashRecords {

inline const CodePage& codePage() {
    static const CodePage page = CodePage::windows1252();
    return page;
}

// The books the saver writes to, chosen by the serial.
inline const BookDescriptor& bookOf(qint64 serial) {
    return serial % 2 == 0 ? Books::passwords() : Books::phones();
}

// The plain field that names the record's serial.
inline const FieldDescriptor& serialField(const BookDescriptor& book) {
    for (const FieldDescriptor& field : book.fields) {
        if (!field.encrypted())
            return field;
    }
    return book.fields.front();
}

inline QString serialText(qint64 serial) {
    return QStringLiteral("serial %1").arg(serial);
}

// The serial in a serial field's text, or -1 for anything else.
inline qint64 serialIn(const QString& text) {
    static const QString prefix = QStringLiteral("serial ");
    bool ok = false;
    const qint64 serial = text.startsWith(prefix) ? text.mid(prefix.size()).toLongLong(&ok) : -1;
    return ok ? serial : -1;
}

// Lengths across several 8-character pieces; encrypted fields take any of the 256 characters
// (the one for byte 0 included), plain fields printable ones.
inline QString fieldText(qint64 serial, int fieldIndex, bool encrypted) {
    QRandomGenerator random(quint32(serial * 16 + fieldIndex));
    const int length = random.bounded(0, 41);
    QString text;
    for (int i = 0; i < length; ++i) {
        const auto byte =
            std::uint8_t(encrypted ? random.bounded(0, 256) : random.bounded(32, 127));
        text += codePage().toChar(byte);
    }
    return text;
}

inline BookRecord record(qint64 serial) {
    const BookDescriptor& book = bookOf(serial);
    const FieldDescriptor& marker = serialField(book);
    BookRecord result;
    for (int i = 0; i < book.fields.size(); ++i) {
        const FieldDescriptor& field = book.fields.at(i);
        result.set(field.column, field.column == marker.column
                                     ? serialText(serial)
                                     : fieldText(serial, i, field.encrypted()));
    }
    return result;
}

} // namespace CrashRecords
