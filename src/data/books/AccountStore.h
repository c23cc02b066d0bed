#pragma once

#include "data/db/SealedFile.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class CodePage;
class DbConnection;

// The logon table: the installation row (how far the first run has come) and the account row
// (the user name, the password encrypted under its own key, the e-mail address), and the text of
// the legal agreement.
class AccountStore {
  public:
    using KeyMaker = std::function<QString()>;

    // A file is sealed with the profile's costs (the standard ones but in tests).
    AccountStore(DbConnection& db, const CodePage& codePage, KeyMaker makeKey,
                 const SealedFile::Profile& sealProfile = SealedFile::standard());

    // What the start-up reads: the number of rows, and of the first row its id and whether the
    // agreement has been accepted. Throws DbError when the table has no row.
    struct LogonState {
        qsizetype rows = 0;
        qint64 firstTableId = 0;
        bool agreementAccepted = false;
    };
    LogonState logonState() const;

    // The agreement text; throws DbError when tblLegal has no row or the text is Null.
    QString legalAgreement() const;

    void acceptAgreement(const QDateTime& when);
    void addAccount(const QString& userName, const QString& password, const QString& email);

    // True when a row has the user name (letter case ignored) and its stored password equals
    // the typed one exactly. A name that matches no row, or a stored password that cannot be
    // read, throws.
    bool passwordMatches(const QString& userName, const QString& password) const;

    // The account row as the credentials panel and the password recovery read it.
    struct Account {
        qint64 tableId = 0;
        QString userName;
        std::optional<QString> password; // no value where the password or its key is Null
        QString email;
    };

    // The credentials panel's account: the last row of the table. No value when that row is the
    // installation row, that is when no account has been made. A stored password that cannot
    // be decrypted throws.
    std::optional<Account> lastAccount() const;
    // The password recovery's account: the first row that is not the installation row.
    std::optional<Account> recoveryAccount() const;

    // Rewrites user name, password and e-mail address of the account row in one statement, the
    // password under a key made for this save, so that the password and its key always belong
    // together. A sealed file is sealed anew with the new password in the same step: the row is
    // rewritten in the re-keyed copy before it replaces the file, so a failure leaves the old
    // password opening the file and matching the row. False when the row is no longer there;
    // nothing is written then.
    bool changeCredentials(qint64 tableId, const QString& userName, const QString& password,
                           const QString& email);

    // Whether the open data file is sealed with the login password.
    bool isSealed() const;
    // Seals the data file with the account's password, or unseals it back to the database
    // password. False, and nothing changes, when the password given is not the account's.
    // A failure of the re-key throws DbError and leaves the file as it was.
    bool seal(const QString& loginPassword);
    bool unseal(const QString& loginPassword, const QString& databasePassword);

  private:
    bool isAccountPassword(const QString& password) const;
    bool writeCredentials(DbConnection& db, qint64 tableId, const QString& userName,
                          const QString& password, const QString& email) const;

    DbConnection& db_;
    const CodePage& codePage_;
    KeyMaker makeKey_;
    const SealedFile::Profile& sealProfile_;
};
