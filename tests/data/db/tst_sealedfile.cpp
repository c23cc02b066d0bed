#include "data/db/DbError.h"
#include "data/db/Recordset.h"
#include "data/db/Rekey.h"
#include "data/db/VaultFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

enum class Route {
    Password,   // the login password, through the file's own salt and costs
    Passphrase, // the text given to the engine as it is, as the sqlcipher tool does
};

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The engine's number for a failed open, or 0 when the file opened and its rows could be read.
int openWith(const QString& path, Route route, const QString& text) {
    try {
        DbConnection db;
        db.open(path, route == Route::Password ? SealedFile::keyFor(path, text)
                                               : FileKey::passphrase(text));
        Recordset logon(db, QStringLiteral("SELECT * FROM tblLogonInfo"));
        return logon.recordCount() == 2 ? 0 : -1;
    } catch (const DbError& error) {
        return error.number();
    }
}

QStringList folderEntries(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class TestSealedFile : public QObject {
    Q_OBJECT

    // One vault left unsealed and one sealed, made once: the cases that only open them copy
    // them.
    VaultFixture unsealed_;
    VaultFixture sealed_;

    QString copyOf(const VaultFixture& vault, const QTemporaryDir& dir) {
        const QString copy = dir.filePath(DataFile::FileName);
        if (!QFile::copy(vault.path, copy))
            qFatal("the vault could not be copied");
        return copy;
    }

  private slots:
    void initTestCase() {
        unsealed_.db.close();
        QVERIFY(sealed_.accounts.seal(VaultFixture::Password));
        sealed_.db.close();
    }

    // A sealed file opens with its owner's password alone; the database password, a wrong
    // password and the login password given to the engine as it is do not open it. An unsealed
    // file opens with the database password as before.
    void keysThatOpenTheFile_data() {
        QTest::addColumn<bool>("sealed");
        QTest::addColumn<Route>("route");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number"); // 0: opens

        const QString password = VaultFixture::Password;
        const QString database = VaultFixture::DatabasePassword;
        QTest::newRow("sealed, right password") << true << Route::Password << password << 0;
        QTest::newRow("sealed, wrong password")
            << true << Route::Password << "Lantern-Oak-92" << 26;
        QTest::newRow("sealed, password in other case")
            << true << Route::Password << password.toLower() << 26;
        QTest::newRow("sealed, empty password") << true << Route::Password << QString() << 26;
        QTest::newRow("sealed, database password") << true << Route::Passphrase << database << 26;
        QTest::newRow("sealed, password as passphrase")
            << true << Route::Passphrase << password << 26;
        QTest::newRow("unsealed, database password") << false << Route::Passphrase << database << 0;
        QTest::newRow("unsealed, password") << false << Route::Password << password << 26;
        QTest::newRow("unsealed, password as passphrase")
            << false << Route::Passphrase << password << 26;
    }
    void keysThatOpenTheFile() {
        QFETCH(bool, sealed);
        QFETCH(Route, route);
        QFETCH(QString, text);
        QFETCH(int, number);
        const QString path = (sealed ? sealed_ : unsealed_).path;
        const QByteArray before = bytesOf(path);
        QCOMPARE(SealedFile::isSealed(path), sealed);

        QCOMPARE(openWith(path, route, text), number);
        QCOMPARE(bytesOf(path), before);
    }

    // The salt names the costs, and the engine checks the salt with every page: a file whose
    // format byte is changed opens for no one, and one naming costs this version does not know
    // says so.
    void formatByteDecidesTheCosts_data() {
        QTest::addColumn<char>("format");
        QTest::addColumn<int>("number");
        QTest::newRow("standard costs named") << char(SealedFile::standard().format) << 26;
        QTest::newRow("unknown costs") << char(0x7F) << int(DbError::UnknownFormat);
    }
    void formatByteDecidesTheCosts() {
        QFETCH(char, format);
        QFETCH(int, number);
        const QTemporaryDir dir;
        const QString path = copyOf(sealed_, dir);
        QByteArray bytes = bytesOf(path);
        const qsizetype at = SealedFile::Marker.size();
        QCOMPARE(bytes.at(at), char(SealedFile::light().format));
        bytes[at] = format;
        writeBytes(path, bytes);
        QCOMPARE(openWith(path, Route::Password, VaultFixture::Password), number);
    }

    // Neither the stored texts nor the password lie in the sealed file in any form a search of
    // its bytes finds, and no copy is left beside it.
    void sealedFileHoldsNoPlainText() {
        QCOMPARE(folderEntries(sealed_.dir), QStringList{DataFile::FileName});
        const QByteArray bytes = bytesOf(sealed_.path);
        QVERIFY(bytes.startsWith(SealedFile::Marker.toByteArray()));
        for (const QString& text :
             {VaultFixture::Title, VaultFixture::SiteUser, VaultFixture::NoteText,
              VaultFixture::UserName, VaultFixture::Password, QStringLiteral("tblLogonInfo")}) {
            QVERIFY2(!bytes.contains(text.toUtf8()), qPrintable(text));
            const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            QVERIFY2(!bytes.contains(utf16), qPrintable(text));
            QVERIFY2(!bytes.contains(text.left(8).toLatin1()), qPrintable(text));
        }
    }

    // The file alone carries what its key is derived with: copied to an empty folder, with no
    // settings beside it, it opens with the password and holds every record.
    void copiedAloneItOpensWithThePassword() {
        const QTemporaryDir elsewhere;
        const QString copy = copyOf(sealed_, elsewhere);
        QCOMPARE(folderEntries(elsewhere), QStringList{DataFile::FileName});

        DbConnection db;
        db.open(copy, SealedFile::keyFor(copy, VaultFixture::Password));
        const QList<BookRecord> notes = VaultFixture::records(db, Books::notes());
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.first().text(QStringLiteral("z_Note")), VaultFixture::NoteText);
        const QList<BookRecord> passwords = VaultFixture::records(db, Books::passwords());
        QCOMPARE(passwords.size(), 1);
        QCOMPARE(passwords.first().text(QStringLiteral("z_a")), VaultFixture::SiteUser);
    }

    // A re-key keeps the file as it was: every row, the numbering of ids (a deleted id is not
    // given again), the format version, owner-only permissions; the connection goes on under the
    // new key.
    void rekeyKeepsTheFile() {
        VaultFixture vault;
        const qint64 last = vault.add(Books::notes(), {{"z_Title", "Gone"}, {"z_Note", "soon"}});
        BookStore(vault.db, Books::notes(), VaultFixture::codePage(), randomKeyString).remove(last);
        const QList<BookRecord> before = VaultFixture::records(vault.db, Books::passwords());
        vault.db.execute(QStringLiteral("PRAGMA user_version = 7"));

        FileKey key = SealedFile::newKey(VaultFixture::Password, SealedFile::light());
        const QByteArray salt = key.salt();
        Rekey::to(vault.db, std::move(key));
        QCOMPARE(vault.db.key().salt(), salt);
        QVERIFY(bytesOf(vault.path).startsWith(salt));
        const QFile::Permissions permissions = QFile::permissions(vault.path);
        QVERIFY(permissions.testFlags(QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(!(permissions &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
        QCOMPARE(folderEntries(vault.dir), QStringList{DataFile::FileName});

        const QList<BookRecord> after = VaultFixture::records(vault.db, Books::passwords());
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.first().values, before.first().values);
        QCOMPARE(vault.add(Books::notes(), {{"z_Title", "Next"}, {"z_Note", "one"}}), last + 1);
        QCOMPARE(Recordset(vault.db, QStringLiteral("PRAGMA user_version")).integer("user_version"),
                 7);
        vault.db.checkWhole();
    }

    // A re-key that cannot finish leaves the file under its old key, whole, with the connection
    // open on it, and no copy behind.
    void failedRekeyChangesNothing_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("the amendment fails") << "amend";
        QTest::newRow("the copy's place is taken") << "blocked";
        QTest::newRow("another program writes the file") << "busy";
        QTest::newRow("an empty password, which encrypts nothing") << "empty";
    }
    void failedRekeyChangesNothing() {
        QFETCH(QString, failure);
        VaultFixture vault;
        const QString copy = Rekey::copyPathFor(vault.path);
        Rekey::Amend amend;
        DbConnection other;
        if (failure == u"amend") {
            amend = [](DbConnection&) {
                throw DbError(13, QStringLiteral("database or disk is full"));
            };
        } else if (failure == u"blocked") {
            QVERIFY(QDir().mkpath(copy + QStringLiteral("/inside")));
        } else if (failure == u"busy") {
            other.open(vault.path, VaultFixture::DatabasePassword);
            other.execute(QStringLiteral("BEGIN IMMEDIATE"));
            vault.db.setBusyTimeout(50);
        }
        const QByteArray before = bytesOf(vault.path);

        try {
            Rekey::to(vault.db,
                      failure == u"empty"
                          ? FileKey::passphrase(QString())
                          : SealedFile::newKey(VaultFixture::Password, SealedFile::light()),
                      amend);
            QFAIL("the re-key went through");
        } catch (const DbError& error) {
            QVERIFY(!error.description().isEmpty());
            QCOMPARE(error.isBusy(), failure == u"busy");
        }
        other.close();
        QCOMPARE(bytesOf(vault.path), before);
        QCOMPARE(QFile::exists(copy), failure == u"blocked");
        QVERIFY(!QFile::exists(copy + QStringLiteral("-journal")));
        QVERIFY(vault.db.isOpen());
        QCOMPARE(VaultFixture::records(vault.db, Books::notes()).size(), 1);
        QCOMPARE(openWith(vault.path, Route::Passphrase, VaultFixture::DatabasePassword), 0);
    }

    // A copy left by an interrupted re-key, with its journal, is thrown away by the next one.
    void leftoverCopyIsReplaced() {
        VaultFixture vault;
        const QString copy = Rekey::copyPathFor(vault.path);
        writeBytes(copy, QByteArray(4096, 'x'));
        writeBytes(copy + QStringLiteral("-journal"), QByteArray(512, 'y'));
        Rekey::to(vault.db, SealedFile::newKey(VaultFixture::Password, SealedFile::light()));
        QCOMPARE(folderEntries(vault.dir), QStringList{DataFile::FileName});
        vault.db.checkWhole();
        QCOMPARE(openWith(vault.path, Route::Password, VaultFixture::Password), 0);
    }
};

QTEST_GUILESS_MAIN(TestSealedFile)
#include "tst_sealedfile.moc"
