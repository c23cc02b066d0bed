/*
 * Runs an AccountStore against a real data file in a temporary directory and checks what it reads
 * from and writes to tblLogonInfo. Each test builds its own AccountFixture, acts through the
 * store, then looks at the table through rows(), which decrypts without the store's readers and so
 * checks them independently. A new file already holds one row, table_id 1, the installation row,
 * and an added account comes after it. The fixture's numbered keys show which save wrote a row.
 */
#include "cipher/CodePage.h"
#include "cipher/basBlowfish.h"
#include "cipher/basBlowfishFns.h"
#include "data/books/AccountStore.h"
#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"

#define SQLITE_HAS_CODEC
#include <sqlite3.h>

#include <QTemporaryDir>
#include <QTest>

namespace {

const CodePage Cp1252 = CodePage::windows1252();

// One row as the table holds it. Key, cipher and password stay empty where z_key_combo is NULL.
struct StoredRow {
    qint64 tableId = 0;
    QString user, email, cipher, password;
    QByteArray key;
};

// The data file and an account store on it whose keys are numbered, so that each save's key can
// be told apart.
struct AccountFixture {
    // Declared first and therefore destroyed last, so the directory is removed only after the
    // store and the connection on its file are gone.
    QTemporaryDir dir;
    DbConnection db;
    int keysMade = 0;
    // The number is padded to three digits, so the first key is Key001abcdefghij, 16 characters.
    // The lambda holds this and counts in keysMade, so a fixture must stay where it was built.
    AccountStore accounts{
        db, Cp1252,
        [this] { return QStringLiteral("Key%1abcdefghij").arg(++keysMade, 3, 10, QChar(u'0')); }};

    AccountFixture() {
        const QString path = dir.filePath(QStringLiteral("cfdb.mdb"));
        DataFile::make(path, QStringLiteral("pw"));
        db.open(path, QStringLiteral("pw"));
    }

    // Every row of tblLogonInfo in the table's order, the password decrypted under its own key.
    QList<StoredRow> rows() {
        QList<StoredRow> result;
        for (Recordset r(db, QStringLiteral("SELECT * FROM tblLogonInfo")); !r.eof();
             r.moveNext()) {
            StoredRow row;
            row.tableId = r.integer(QStringLiteral("table_id"));
            row.user = r.value(QStringLiteral("z_uid")).toString();
            row.email = r.value(QStringLiteral("z_email")).toString();
            if (!r.isNull(QStringLiteral("z_key_combo"))) {
                row.key = r.bytes(QStringLiteral("z_key_combo"));
                row.cipher = r.text(QStringLiteral("z_combo"));
                // DecryptText takes no key, so the row's own key has to be set just before it;
                // otherwise the text would be decrypted under the key of an earlier row.
                if (!BlowfishSetKey(row.key))
                    qFatal("stored key refused");
                row.password = DecryptText(row.cipher, Cp1252);
            }
            result << row;
        }
        return result;
    }
};

// Records the text of every statement the engine starts on the connection.
int recordStatement(unsigned type, void* context, void* statement, void*) {
    if (type == SQLITE_TRACE_STMT) {
        auto* statements = static_cast<QStringList*>(context);
        // sqlite3_sql gives the text with its placeholders, not the bound values. Simplifying the
        // white space lets a test compare the start of a statement however its source is broken
        // into lines.
        statements->append(
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).simplified());
    }
    return 0;
}

} // namespace

class TestAccount : public QObject {
    Q_OBJECT

  private slots:
    // The file is not empty here: both readers must pass over the installation row instead of
    // reporting it as an account.
    void noAccountRowIsNoAccount() {
        AccountFixture f;
        QVERIFY(!f.accounts.lastAccount());
        QVERIFY(!f.accounts.recoveryAccount());
    }

    void bothReadersFindTheAccountRow() {
        AccountFixture f;
        f.accounts.addAccount(QStringLiteral("zoë & co"), QStringLiteral("S€cret 1"),
                              QStringLiteral("z@example.org"));
        const qint64 accountId = f.rows().last().tableId;
        // Row 1 is the installation row, so the account must have got a row of its own.
        QVERIFY(accountId != 1);

        for (const auto& account : {f.accounts.lastAccount(), f.accounts.recoveryAccount()}) {
            QVERIFY(account);
            QCOMPARE(account->tableId, accountId);
            QCOMPARE(account->userName, QStringLiteral("zoë & co"));
            // The fallback text turns a missing password into a readable mismatch. The euro sign
            // is in Windows-1252 but not in Latin-1, so a mix-up of the two would show here.
            QCOMPARE(account->password.value_or(QStringLiteral("<none>")),
                     QStringLiteral("S€cret 1"));
            QCOMPARE(account->email, QStringLiteral("z@example.org"));
        }
    }

    // The panel reads the last row, the recovery the first that is not the installation row.
    void readersKeepTheirOwnRules() {
        AccountFixture f;
        // Two accounts are needed, since with a single one both readers would return the same row.
        f.accounts.addAccount(QStringLiteral("first"), QStringLiteral("One1"), QString());
        f.accounts.addAccount(QStringLiteral("second"), QStringLiteral("Two2"), QString());
        QCOMPARE(f.accounts.lastAccount()->userName, QStringLiteral("second"));
        QCOMPARE(f.accounts.recoveryAccount()->userName, QStringLiteral("first"));
    }

    void nullColumnsReadAsNoValue() {
        AccountFixture f;
        // The row is written past the store, which leaves the password and email columns unset.
        // The missing password must come back as no value, not as an empty password.
        f.db.execute(QStringLiteral("INSERT INTO tblLogonInfo (z_uid) VALUES (?)"),
                     {QStringLiteral("bare")});
        const auto account = f.accounts.lastAccount();
        QVERIFY(account);
        QCOMPARE(account->userName, QStringLiteral("bare"));
        QVERIFY(!account->password);
        QCOMPARE(account->email, QString());
    }

    void aDamagedPasswordThrows() {
        AccountFixture f;
        f.accounts.addAccount(QStringLiteral("zoë"), QStringLiteral("Secret1"), QString());
        // The cipher stays while its key is emptied. Such a row must raise an error, so that
        // damage is not mistaken for an account without a password.
        f.db.execute(QStringLiteral("UPDATE tblLogonInfo SET z_key_combo = ? WHERE table_id <> 1"),
                     {QByteArray()});
        QVERIFY_THROWS_EXCEPTION(std::exception, f.accounts.lastAccount());
        QVERIFY_THROWS_EXCEPTION(std::exception, f.accounts.recoveryAccount());
    }

    // One UPDATE of the account row; the installation row and the row count stay as they were.
    void changeIsOneUpdateUnderAFreshKey() {
        AccountFixture f;
        f.accounts.addAccount(QStringLiteral("zoë"), QStringLiteral("Secret1"),
                              QStringLiteral("z@example.org"));
        const QList<StoredRow> before = f.rows();
        QStringList statements;
        // Tracing starts after the first rows() and stops before the next one, so the list holds
        // only what changeCredentials runs. The list must outlive the trace, which keeps a pointer
        // to it.
        sqlite3_trace_v2(f.db.handle(), SQLITE_TRACE_STMT, recordStatement, &statements);

        // The apostrophe would break a statement that had the name pasted into its text.
        QVERIFY(f.accounts.changeCredentials(before.last().tableId, QStringLiteral("O'Neil"),
                                             QStringLiteral("n€w pass"), QString()));
        sqlite3_trace_v2(f.db.handle(), 0, nullptr, nullptr);

        // A count of one also rules out a SELECT beforehand and a BEGIN and COMMIT around the
        // update.
        QCOMPARE(statements.size(), 1);
        QVERIFY2(statements.first().startsWith(QLatin1String("UPDATE tblLogonInfo SET")),
                 qPrintable(statements.first()));
        const QList<StoredRow> after = f.rows();
        QCOMPARE(after.size(), 2);
        QCOMPARE(after.first().tableId, 1);
        QCOMPARE(after.first().user, QString());
        QCOMPARE(after.last().tableId, before.last().tableId);
        QCOMPARE(after.last().user, QStringLiteral("O'Neil"));
        QCOMPARE(after.last().password, QStringLiteral("n€w pass"));
        QCOMPARE(after.last().email, QString());
        // addAccount took Key001, so the change must have drawn the second key and stored it as
        // code page bytes.
        QCOMPARE(after.last().key, TextToKeyBytes(QStringLiteral("Key002abcdefghij"), Cp1252));
        QVERIFY(after.last().cipher != QStringLiteral("n€w pass"));
    }

    void sameValuesSavedTwiceGetNewKeysAndCiphers() {
        AccountFixture f;
        f.accounts.addAccount(QStringLiteral("zoë"), QStringLiteral("Secret1"), QString());
        const qint64 id = f.rows().last().tableId;
        // The three saves draw Key001, Key002 and Key003, so the two keys compared below differ
        // only if the store asks for a new key each time, even for unchanged values.
        QVERIFY(f.accounts.changeCredentials(id, "zoë", "Same1", "z@example.org"));
        const StoredRow first = f.rows().last();
        QVERIFY(f.accounts.changeCredentials(id, "zoë", "Same1", "z@example.org"));
        const StoredRow second = f.rows().last();
        QCOMPARE(first.password, QStringLiteral("Same1"));
        QCOMPARE(second.password, QStringLiteral("Same1"));
        QVERIFY(first.key != second.key);
        QVERIFY(first.cipher != second.cipher);
    }

    void aGoneRowIsNotWritten() {
        AccountFixture f;
        f.accounts.addAccount(QStringLiteral("zoë"), QStringLiteral("Secret1"), QString());
        const QList<StoredRow> before = f.rows();
        // The account is the last row, so the id after it matches nothing. That is reported as
        // false, not as an exception, and no other row may be touched.
        QVERIFY(!f.accounts.changeCredentials(before.last().tableId + 1, "x", "y", "z"));
        QCOMPARE(f.rows().last().user, QStringLiteral("zoë"));
        QCOMPARE(f.rows().last().key, before.last().key);
    }

    // A password the code page cannot hold is not written at all.
    void anUnencodablePasswordWritesNothing() {
        AccountFixture f;
        f.accounts.addAccount(QStringLiteral("zoë"), QStringLiteral("Secret1"), QString());
        const StoredRow before = f.rows().last();
        // Windows-1252 has neither of these characters. The name and the email can be encoded, so
        // the password alone causes the exception.
        QVERIFY_THROWS_EXCEPTION(
            std::exception,
            f.accounts.changeCredentials(before.tableId, "zoë", QStringLiteral("日本"), ""));
        QCOMPARE(f.rows().last().cipher, before.cipher);
        QCOMPARE(f.rows().last().key, before.key);
    }
};

QTEST_GUILESS_MAIN(TestAccount)
#include "tst_account.moc"
