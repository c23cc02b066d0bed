#pragma once

#include <QByteArray>
#include <QString>

class CodePage;
class Recordset;

// Making and reading one encrypted field with its own key (the one-key rule: each field's key is
// set right before that field is encrypted or decrypted).
namespace EncryptedField {

// Sets the key and encrypts the text under it.
QString seal(const QString& plain, const QByteArray& key, const CodePage& codePage);

// The plain text of the field in the current row. A field is never decrypted without its own
// key: a Null key, a Null field or a key the cipher refuses gives an empty text.
QString open(const Recordset& row, const QString& column, const QString& keyColumn,
             const CodePage& codePage);

} // namespace EncryptedField
