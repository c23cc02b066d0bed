#pragma once

#include <QString>

// The properties this program adds to the contacts it exports, so that importing the file again
// gives back each record as it was: which book a contact came from, and, beside a value in its
// group, the record's own name, addressee and comment where they differ from the contact's.
// Other programs keep such X- properties or pass over them.
namespace ContactExtension {

inline const QString Book = QStringLiteral("X-COFFERLY-BOOK");
inline const QString BusinessCard = QStringLiteral("business-card");
inline const QString RecordName = QStringLiteral("X-COFFERLY-NAME");
inline const QString Addressee = QStringLiteral("X-COFFERLY-ADDRESSEE");
inline const QString Comment = QStringLiteral("X-COFFERLY-COMMENT");

} // namespace ContactExtension
