/*
 * Encrypts and decrypts single fields under the process-wide Blowfish state, so either call can
 * replace the key that was in force before.
 */
#include "EncryptedField.h"

#include "Recordset.h"
#include "cipher/basBlowfish.h"
#include "cipher/basBlowfishFns.h"

QString EncryptedField::seal(const QString& plain, const QByteArray& key,
                             const CodePage& codePage) {
    BlowfishSetKey(key);
    return EncryptText(plain, codePage);
}

QString EncryptedField::open(const Recordset& row, const QString& column, const QString& keyColumn,
                             const CodePage& codePage) {
    // Checked before the key is set, so a Null leaves the cipher state untouched.
    if (row.isNull(keyColumn) || row.isNull(column))
        return QString();
    // Going on after a refusal would decrypt under the key of some earlier field.
    if (!BlowfishSetKey(row.bytes(keyColumn)))
        return QString();
    return DecryptText(row.text(column), codePage);
}
