/*
 * Keeps the login account in tblLogonInfo and ties the data file's own key to the account's
 * password. The password is stored encrypted, with its key in the same row, and is decrypted again
 * for each comparison. A sealed file opens with a key derived from that password, so changing the
 * password there means re-keying the file along with the row. Sealing and unsealing first check
 * the typed password against lastAccount(), then hand the new key to Rekey::to().
 */
#include "data/books/AccountStore.h"

#include "cipher/basBlowfishFns.h"
#include "data/books/EncryptedField.h"
#include "data/db/Caseless.h"
#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"
#include "data/db/Rekey.h"

namespace {

// This row is there before any account is made; lastAccount() and recoveryAccount() tell accounts
// from it by this id.
constexpr qint64 InstallationRowId = 1;

// Recordset::text() throws on a Null column, so Null is turned into empty text first.
QString plainText(const Recordset& row, const QString& column) {
    return row.isNull(column) ? QString() : row.text(column);
}

AccountStore::Account accountOf(const Recordset& row, const CodePage& codePage) {
    AccountStore::Account account;
    account.tableId = row.integer(QStringLiteral("table_id"));
    account.userName = plainText(row, QStringLiteral("z_uid"));
    account.password = EncryptedField::open(row, QStringLiteral("z_combo"),
                                            QStringLiteral("z_key_combo"), codePage);
    account.email = plainText(row, QStringLiteral("z_email"));
    return account;
}

} // namespace

// The connection, the code page and the profile are held by reference and must outlive the store.
AccountStore::AccountStore(DbConnection& db, const CodePage& codePage, KeyMaker makeKey,
                           const SealedFile::Profile& sealProfile)
    : db_(db), codePage_(codePage), makeKey_(std::move(makeKey)), sealProfile_(sealProfile) {}

AccountStore::LogonState AccountStore::logonState() const {
    Recordset logon(db_, QStringLiteral("SELECT * FROM tblLogonInfo"));
    LogonState state;
    state.rows = logon.recordCount();
    state.firstTableId = logon.integer(QStringLiteral("table_id"));
    state.agreementAccepted = !logon.isNull(QStringLiteral("z_download_date"));
    return state;
}

QString AccountStore::legalAgreement() const {
    Recordset legal(db_, QStringLiteral("SELECT * FROM tblLegal"));
    return legal.text(QStringLiteral("z_legal_agreement"));
}

void AccountStore::acceptAgreement(const QDateTime& when) {
    Recordset logon(db_, QStringLiteral("SELECT * FROM tblLogonInfo"));
    // logonState() asks only whether this column is Null, so any date counts as acceptance.
    logon.setValue(QStringLiteral("z_download_date"), when);
    logon.update();
}

void AccountStore::addAccount(const QString& userName, const QString& password,
                              const QString& email) {
    // One key both encrypts the password and goes into the row beside it; without that pairing the
    // password could not be read back.
    const QByteArray key = TextToKeyBytes(makeKey_(), codePage_);
    db_.execute(QStringLiteral("INSERT INTO tblLogonInfo (z_uid, z_combo, z_key_combo, z_email) "
                               "VALUES (?, ?, ?, ?)"),
                {userName, EncryptedField::seal(password, key, codePage_), key, email});
}

bool AccountStore::passwordMatches(const QString& userName, const QString& password) const {
    // A collation name cannot be a bound parameter, so it is put into the SQL text; the user name
    // is bound. "anna" finds "Anna" but not "Änna", as the collation gives 0 only where the
    // accents agree too.
    Recordset logon(db_,
                    QStringLiteral("SELECT * FROM tblLogonInfo WHERE z_uid = ? COLLATE %1")
                        .arg(QString::fromLatin1(Caseless::CollationName)),
                    {userName});
    const auto stored = EncryptedField::open(logon, QStringLiteral("z_combo"),
                                             QStringLiteral("z_key_combo"), codePage_);
    // A Null is reported as an exception, so that it is not taken for a wrong password.
    if (!stored)
        throw EncryptedField::Unreadable("The stored password or its key is Null.");
    return password == *stored;
}

std::optional<AccountStore::Account> AccountStore::lastAccount() const {
    Recordset logon(db_, QStringLiteral("SELECT * FROM tblLogonInfo"));
    if (logon.eof())
        return std::nullopt;
    logon.moveLast();
    // With only row 1 in the table, the last row is the installation row and there is no account
    // yet.
    if (logon.integer(QStringLiteral("table_id")) == InstallationRowId)
        return std::nullopt;
    return accountOf(logon, codePage_);
}

// Differs from lastAccount() once there are several accounts: with rows 1, 2 and 3 read in that
// order this gives 2, the other 3.
std::optional<AccountStore::Account> AccountStore::recoveryAccount() const {
    Recordset logon(db_, QStringLiteral("SELECT * FROM tblLogonInfo WHERE table_id <> ?"),
                    {InstallationRowId});
    if (logon.eof())
        return std::nullopt;
    return accountOf(logon, codePage_);
}

bool AccountStore::changeCredentials(qint64 tableId, const QString& userName,
                                     const QString& password, const QString& email) {
    // An unsealed file does not depend on the login password, so the single UPDATE is enough.
    if (!isSealed())
        return writeCredentials(db_, tableId, userName, password, email);
    // The copy keeps the file's rows: a row missing there is missing here.
    struct RowGone {};
    try {
        // The new file key comes from the new password, and the row is rewritten through the
        // copy's connection, not db_, so that key and row change together.
        Rekey::to(db_, SealedFile::newKey(password, sealProfile_), [&](DbConnection& copy) {
            if (!writeCredentials(copy, tableId, userName, password, email))
                throw RowGone{};
        });
    } catch (const RowGone&) {
        // RowGone has left Rekey::to() before the copy took the file's place; other exceptions go
        // on to the caller.
        return false;
    }
    return true;
}

// Takes the connection as a parameter because changeCredentials() runs it on the open file or on
// the re-keyed copy.
bool AccountStore::writeCredentials(DbConnection& db, qint64 tableId, const QString& userName,
                                    const QString& password, const QString& email) const {
    const QByteArray key = TextToKeyBytes(makeKey_(), codePage_);
    const QString stored = EncryptedField::seal(password, key, codePage_);
    // The values follow the order of the question marks, the id last; a count of 0 means that no
    // row has this id.
    return db.execute(QStringLiteral("UPDATE tblLogonInfo SET z_uid = ?, z_combo = ?, "
                                     "z_key_combo = ?, z_email = ? WHERE table_id = ?"),
                      {userName, stored, key, email, tableId}) > 0;
}

bool AccountStore::isSealed() const {
    return SealedFile::isSealed(db_.filePath());
}

bool AccountStore::isAccountPassword(const QString& password) const {
    const std::optional<Account> account = lastAccount();
    // No account or a Null password counts as no match; the comparison is exact, letter case
    // included.
    return account && account->password && *account->password == password;
}

bool AccountStore::seal(const QString& loginPassword) {
    // Checked before the key is derived: a mistyped password would otherwise become the one that
    // opens the file.
    if (!isAccountPassword(loginPassword))
        return false;
    Rekey::to(db_, SealedFile::newKey(loginPassword, sealProfile_));
    return true;
}

bool AccountStore::unseal(const QString& loginPassword, const QString& databasePassword) {
    if (!isAccountPassword(loginPassword))
        return false;
    // The login password only gives permission here; the file's new key is made from the database
    // password.
    Rekey::to(db_, FileKey::passphrase(databasePassword));
    return true;
}
