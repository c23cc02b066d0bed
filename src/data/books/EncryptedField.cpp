/*
 * Sealing and opening both load the field's own key into the cipher and then run it at once,
 * because EncryptText and DecryptText take no key and work under the one set last.
 */
#include "data/books/EncryptedField.h"

#include "cipher/CodePage.h"
#include "cipher/basBlowfish.h"
#include "cipher/basBlowfishFns.h"
#include "data/db/Recordset.h"

QString EncryptedField::seal(const QString& plain, const QByteArray& key,
                             const CodePage& codePage) {
    if (!BlowfishSetKey(key))
        throw Unreadable("The cipher refused the field's key.");
    return EncryptText(plain, codePage);
}

std::optional<QString> EncryptedField::open(const Recordset& row, const QString& column,
                                            const QString& keyColumn, const CodePage& codePage) {
    // Tested before the key is set, so a Null field gives no value instead of an error.
    if (row.isNull(keyColumn) || row.isNull(column))
        return std::nullopt;
    if (!BlowfishSetKey(row.bytes(keyColumn)))
        throw Unreadable("The cipher refused the field's stored key.");
    try {
        return DecryptText(row.text(column), codePage);
    } catch (const CodePageError&) {
        throw Unreadable("The stored field holds a character outside the code page.");
    }
}
