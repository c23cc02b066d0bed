#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>

class CodePage;
class Recordset;

// Making and reading one encrypted field with its own key (the one-key rule: each field's key is
// set right before that field is encrypted or decrypted).
namespace EncryptedField {

// A key the cipher refuses, or a stored text the code page cannot read back.
class Unreadable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Sets the key and encrypts the text under it. Throws Unreadable for a key the cipher refuses
// (nothing may be encrypted under whatever key was set before) and CodePageError for a
// character the code page cannot hold.
QString seal(const QString& plain, const QByteArray& key, const CodePage& codePage);

// The plain text of the field in the current row, or no value where the key or the field is
// Null. A field is never decrypted without its own key: a key the cipher refuses, or a stored
// text outside the code page, throws Unreadable.
std::optional<QString> open(const Recordset& row, const QString& column, const QString& keyColumn,
                            const CodePage& codePage);

} // namespace EncryptedField
