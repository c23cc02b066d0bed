#include "data/db/DbError.h"
#include "data/db/Rekey.h"
#include "data/db/VaultFixture.h"

#include <QFile>
#include <QTest>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the password opens the sealed file and the account row then holds it.
bool opensAndLogsIn(const QString& path, const QString& userName, const QString& password) {
    try {
        DbConnection db;
        db.open(path, SealedFile::keyFor(path, password));
        return AccountStore(db, VaultFixture::codePage(), randomKeyString)
            .passwordMatches(userName, password);
    } catch (const DbError&) {
        return false;
    }
}

} // namespace

class TestAccountSeal : public QObject {
    Q_OBJECT

  private slots:
    // Only the account's own password seals the file; any other leaves it byte for byte.
    void sealTakesTheAccountPassword_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sealed");
        QTest::newRow("the password") << VaultFixture::Password << true;
        QTest::newRow("another password") << "Lantern-Oak-9" << false;
        QTest::newRow("in other letter case") << VaultFixture::Password.toUpper() << false;
        QTest::newRow("empty") << QString() << false;
    }
    void sealTakesTheAccountPassword() {
        QFETCH(QString, typed);
        QFETCH(bool, sealed);
        VaultFixture vault;
        const QByteArray before = bytesOf(vault.path);

        QCOMPARE(vault.accounts.seal(typed), sealed);
        QCOMPARE(vault.accounts.isSealed(), sealed);
        QCOMPARE(SealedFile::isSealed(vault.path), sealed);
        if (!sealed) {
            QCOMPARE(bytesOf(vault.path), before);
            return;
        }
        QVERIFY(opensAndLogsIn(vault.path, VaultFixture::UserName, VaultFixture::Password));
        // The connection goes on on the sealed file.
        QCOMPARE(VaultFixture::records(vault.db, Books::notes()).size(), 1);
    }

    // Unsealing asks the password again and puts the file back under the database password.
    void unsealReturnsToTheDatabasePassword() {
        VaultFixture vault;
        QVERIFY(vault.accounts.seal(VaultFixture::Password));
        const QByteArray sealedBytes = bytesOf(vault.path);
        QVERIFY(!vault.accounts.unseal(QStringLiteral("guess"), VaultFixture::DatabasePassword));
        QCOMPARE(bytesOf(vault.path), sealedBytes);

        QVERIFY(vault.accounts.unseal(VaultFixture::Password, VaultFixture::DatabasePassword));
        QVERIFY(!vault.accounts.isSealed());
        vault.db.close();
        DbConnection db;
        db.open(vault.path, VaultFixture::DatabasePassword);
        QCOMPARE(VaultFixture::records(db, Books::passwords()).first().text("z_a"),
                 VaultFixture::SiteUser);
    }

    // A change of password on a sealed file seals it with the new password in the same step:
    // the new password opens it and matches the row, the old one does neither.
    void changeOfPasswordSealsWithTheNewOne() {
        VaultFixture vault;
        QVERIFY(vault.accounts.seal(VaultFixture::Password));
        const qint64 id = vault.accounts.lastAccount()->tableId;
        const QString newPassword = QStringLiteral("Quill & Anchor 12");

        QVERIFY(vault.accounts.changeCredentials(id, QStringLiteral("mo"), newPassword,
                                                 QStringLiteral("m@example.org")));
        QVERIFY(vault.accounts.isSealed());
        QCOMPARE(vault.accounts.lastAccount()->password, newPassword);
        vault.db.close();
        QVERIFY(opensAndLogsIn(vault.path, QStringLiteral("mo"), newPassword));
        QVERIFY(!opensAndLogsIn(vault.path, QStringLiteral("mo"), VaultFixture::Password));
        QVERIFY(!QFile::exists(Rekey::copyPathFor(vault.path)));
    }

    // On an unsealed file a change of password rewrites the row and leaves the file's key alone.
    void changeOfPasswordLeavesAnUnsealedFileUnsealed() {
        VaultFixture vault;
        const QByteArray salt = bytesOf(vault.path).left(FileKey::SaltSize);
        QVERIFY(vault.accounts.changeCredentials(vault.accounts.lastAccount()->tableId, "mo",
                                                 "Other 1", ""));
        QCOMPARE(bytesOf(vault.path).left(FileKey::SaltSize), salt);
        QVERIFY(vault.accounts.passwordMatches("mo", "Other 1"));
    }

    // A change that cannot be made on a sealed file leaves the old password opening the file
    // and matching the row: the row is gone, or the file is in use by another program.
    void failedChangeKeepsTheOldPassword_data() {
        QTest::addColumn<bool>("rowGone");
        QTest::newRow("no such row") << true;
        QTest::newRow("file in use") << false;
    }
    void failedChangeKeepsTheOldPassword() {
        QFETCH(bool, rowGone);
        VaultFixture vault;
        QVERIFY(vault.accounts.seal(VaultFixture::Password));
        const qint64 id = vault.accounts.lastAccount()->tableId;
        const QByteArray before = bytesOf(vault.path);
        DbConnection other;
        if (!rowGone) {
            other.open(vault.path, vault.db.key().copy());
            other.execute(QStringLiteral("BEGIN IMMEDIATE"));
            vault.db.setBusyTimeout(50);
        }

        try {
            QVERIFY(!vault.accounts.changeCredentials(rowGone ? id + 1 : id, "mo", "New 2", ""));
            QVERIFY(rowGone);
        } catch (const DbError& error) {
            QVERIFY(!rowGone);
            QVERIFY(error.isBusy());
        }
        other.close();
        QCOMPARE(bytesOf(vault.path), before);
        QCOMPARE(vault.accounts.lastAccount()->password, VaultFixture::Password);
        vault.db.close();
        QVERIFY(opensAndLogsIn(vault.path, VaultFixture::UserName, VaultFixture::Password));
        QVERIFY(!QFile::exists(Rekey::copyPathFor(vault.path)));
    }
};

QTEST_GUILESS_MAIN(TestAccountSeal)
#include "tst_accountseal.moc"
