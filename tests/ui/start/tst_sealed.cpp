#include "support/ScriptedChooser.h"
#include "support/TestApp.h"
#include "support/Ui.h"

#include "cipher/basBlowfishFns.h"
#include "data/books/BookStore.h"
#include "data/db/DbError.h"
#include "data/db/SealedFile.h"
#include "net/ConnectionProbe.h"
#include "net/RecoverySender.h"
#include "ui/manage/SealPasswordDialog.h"
#include "ui/start/LoginFrame.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

const QString User = QStringLiteral("alice");
const QString Password = QStringLiteral("Secret1");
const QString Title = QStringLiteral("Harbourmaster portal");
const QString SitePassword = QStringLiteral("quay-7-pass");
const QString LoginIncorrect = QStringLiteral("Login Incorrect!");
const QString NotLoginPassword =
    QStringLiteral("That is not your login password. The data file was not changed.");
const QString Sealed =
    QStringLiteral("Your vault is sealed: the data file now opens only with your login "
                   "password. Keep it safe: if it is forgotten, no one can open the vault.");
const QString Unsealed = QStringLiteral("Your vault is no longer sealed: the data file is "
                                        "encrypted with the database password again.");
const QString SealedVault =
    QStringLiteral("Your vault is sealed with your password, so it cannot be recovered by "
                   "e-mail: Cofferly cannot read a password it was not given. Nothing was sent.");

struct CountingProbe : ConnectionProbe {
    int asked = 0;
    bool isConnected() override {
        ++asked;
        return true;
    }
};

struct CountingSender : RecoverySender {
    int sent = 0;
    Start send(const RecoveryRequest&) override {
        ++sent;
        return Start::Started;
    }
    bool isBusy() const override { return false; }
};

// The account and one password record, written before the start as the program writes them.
void addVault(TestApp& test) {
    test.addAccount(User, Password);
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    BookRecord record;
    record.set(QStringLiteral("z_c"), Title);
    record.set(QStringLiteral("z_a"), QStringLiteral("quayside.keeper"));
    record.set(QStringLiteral("z_b"), SitePassword);
    BookStore(db, Books::passwords(), test.app.codePage, randomKeyString).insert(record);
}

// Whether the password opens the data file as the login does.
bool opensWith(const QString& path, const QString& password) {
    try {
        DbConnection db;
        db.open(path, SealedFile::keyFor(path, password));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

// The handles this process holds open on the file, as the system lists them.
int openHandles(const QString& path) {
    const QString file = QFileInfo(path).canonicalFilePath();
    int handles = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        handles += QFile::symLinkTarget(fds.filePath(fd)) == file ? 1 : 0;
    return handles;
}

void login(Form4& form, const QString& user, const QString& password) {
    Ui::type(form.frameLogin->txtLoginName, user);
    Ui::type(form.frameLogin->txtLoginPass, password);
    Ui::click(form.frameLogin->cmdLogin);
}

// The program started on the vault sealed with the account's password, before the login.
Form4& startSealed(TestApp& test) {
    addVault(test);
    test.seal(Password);
    return test.start();
}

// The same, logged in.
Form4& startSealedLoggedIn(TestApp& test) {
    Form4& form = startSealed(test);
    login(form, User, Password);
    return form;
}

void openSecurity(Form4& form) {
    Ui::click(form, "Command6");
    Ui::click(form, "cmdProfile");
}

SealPasswordDialog* sealDialog(Form4& form) {
    auto* dialog = form.findChild<SealPasswordDialog*>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// Ticks or unticks the box, types the password in the dialog and presses OK.
void answerSealDialog(Form4& form, const QString& password) {
    Ui::click(form, "chkSealDataFile");
    SealPasswordDialog* dialog = sealDialog(form);
    QVERIFY(dialog);
    Ui::type(dialog->txtSealPassword, password);
    Ui::click(dialog->cmdOK);
}

} // namespace

class TestSealed : public QObject {
    Q_OBJECT

  private slots:
    // Ticking the box asks the login password and says what sealing means. Cancel and a wrong
    // password change nothing; the right one seals the file and the box stays ticked.
    void sealFromTheCredentialsPanel() {
        TestApp test;
        addVault(test);
        Form4& form = test.start();
        login(form, User, Password);
        openSecurity(form);
        auto* box = Ui::find<QCheckBox>(form, "chkSealDataFile");
        QVERIFY(Ui::shown(form, "chkSealDataFile"));
        QCOMPARE(box->text(), QStringLiteral("Seal the data file with my password"));
        QVERIFY(!box->isChecked());
        Ui::click(form, "chkChangeUserPass");
        QVERIFY(Ui::shown(form, "chkSealDataFile"));
        Ui::click(form, "chkChangeUserPass");
        const QByteArray before = test.dataFileBytes();

        Ui::click(box);
        QPointer<SealPasswordDialog> dialog = sealDialog(form);
        QVERIFY(dialog);
        QVERIFY(dialog->lblSealExplanation->text().contains(
            QStringLiteral("A forgotten password cannot be recovered by anyone")));
        Ui::type(dialog->txtSealPassword, QStringLiteral("anything"));
        Ui::click(dialog->cmdCancel);
        QTRY_VERIFY(!dialog);
        QVERIFY(!box->isChecked());

        answerSealDialog(form, QStringLiteral("secret1"));
        QCOMPARE(test.messages.texts(), QStringList{NotLoginPassword});
        QVERIFY(sealDialog(form));
        QCOMPARE(sealDialog(form)->txtSealPassword->text(), QStringLiteral("secret1"));
        QCOMPARE(test.dataFileBytes(), before);

        Ui::type(sealDialog(form)->txtSealPassword, Password);
        Ui::click(sealDialog(form)->cmdOK);
        QCOMPARE(test.messages.texts().last(), Sealed);
        QTRY_VERIFY(!sealDialog(form));
        QVERIFY(box->isChecked());
        QVERIFY(SealedFile::isSealed(test.dataFilePath()));
        QVERIFY(opensWith(test.dataFilePath(), Password));
        // The window goes on on the sealed file.
        Ui::click(form, "Command1");
        QCOMPARE(Ui::lines(form, "List1"), QStringList{Title});
    }

    // Unticking asks the password again and puts the file back under the database password.
    void unsealFromTheCredentialsPanel() {
        TestApp test;
        Form4& form = startSealedLoggedIn(test);
        openSecurity(form);
        QVERIFY(Ui::find<QCheckBox>(form, "chkSealDataFile")->isChecked());

        answerSealDialog(form, Password);
        QCOMPARE(test.messages.texts(), QStringList{Unsealed});
        QTRY_VERIFY(!sealDialog(form));
        QVERIFY(!Ui::find<QCheckBox>(form, "chkSealDataFile")->isChecked());
        QVERIFY(!SealedFile::isSealed(test.dataFilePath()));
        DbConnection db;
        db.open(test.dataFilePath(), test.app.settings.databasePassword);
    }

    // A sealed file takes the login route unread; a wrong password is refused after the key is
    // derived and leaves the file closed; the right one opens it and the lists are read.
    void startAndLoginOnASealedFile() {
        TestApp test;
        Form4& form = startSealed(test);
        QVERIFY(Ui::shown(form, "frameLogin"));
        QVERIFY(!Ui::shown(form, "frameAgreement"));
        QVERIFY(!Ui::shown(form, "frameUserSetUp"));
        QVERIFY(!test.app.dbConnection.isOpen());
        QCOMPARE(openHandles(test.dataFilePath()), 0);

        login(form, User, QStringLiteral("Secret2"));
        QCOMPARE(test.messages.texts(), QStringList{LoginIncorrect});
        QVERIFY(form.frameLogin->txtLoginName->text().isEmpty());
        QVERIFY(form.frameLogin->txtLoginPass->text().isEmpty());
        QCOMPARE(openHandles(test.dataFilePath()), 0);

        // The right password with a user name that matches no row: the file is closed again.
        login(form, QStringLiteral("bob"), Password);
        QCOMPARE(test.messages.texts().last(), LoginIncorrect);
        QCOMPARE(form.frameLogin->txtLoginName->text(), QStringLiteral("bob"));
        QVERIFY(!test.app.dbConnection.isOpen());

        test.messages.clear();
        login(form, User, Password);
        QVERIFY(test.messages.texts().isEmpty());
        QVERIFY(!Ui::shown(form, "frameLogin"));
        QVERIFY(test.app.dbConnection.isOpen());
        QVERIFY(openHandles(test.dataFilePath()) > 0);
        Ui::click(form, "Command1");
        QCOMPARE(Ui::lines(form, "List1"), QStringList{Title});
    }

    // The lock closes a sealed file, wipes its key and empties every box that held something
    // read from it; the next login opens the file and reads the lists again.
    void lockClosesTheSealedFile() {
        TestApp test;
        Form4& form = startSealedLoggedIn(test);
        Ui::click(form, "Command1");
        Ui::clickRow(form, "List1", 0);
        QCOMPARE(Ui::find<QLineEdit>(form, "txtPassword")->text(), SitePassword);
        openSecurity(form);
        QCOMPARE(Ui::find<QLineEdit>(form, "Text2")->text(), Password);
        Ui::click(form, "chkSealDataFile");
        QVERIFY(sealDialog(form));
        QVERIFY(openHandles(test.dataFilePath()) > 0);

        form.Timer4_Timer();
        QVERIFY(!test.app.dbConnection.isOpen());
        QCOMPARE(openHandles(test.dataFilePath()), 0);
        QTRY_VERIFY(!sealDialog(form));
        QVERIFY(Ui::shown(form, "frameLogin"));
        QVERIFY(form.frameLogin->txtLoginPass->text().isEmpty());
        QVERIFY(Ui::lines(form, "List1").isEmpty());
        QVERIFY(Ui::lines(form, "List1support").isEmpty());
        for (const char* box : {"txtPassword", "txtUserName", "Text1", "Text2", "Text3"})
            QVERIFY2(Ui::find<QLineEdit>(form, box)->text().isEmpty(), box);

        login(form, User, Password);
        QVERIFY(test.app.dbConnection.isOpen());
        Ui::click(form, "Command1");
        QCOMPARE(Ui::lines(form, "List1"), QStringList{Title});
    }

    // "Save Changes" seals the file with the new password in the same step as the account row
    // is rewritten: after the lock the new password logs in and the old one does not.
    void changeOfPasswordSealsWithTheNewOne() {
        TestApp test;
        Form4& form = startSealedLoggedIn(test);
        openSecurity(form);
        Ui::click(form, "chkChangeUserPass");
        Ui::type(form, "Text2", QStringLiteral("NewSecret9"));
        Ui::type(form, "Text3", QStringLiteral("NewSecret9"));
        Ui::click(form, "Command12");
        QVERIFY(test.messages.texts().isEmpty());
        QVERIFY(opensWith(test.dataFilePath(), QStringLiteral("NewSecret9")));
        QVERIFY(!opensWith(test.dataFilePath(), Password));

        form.Timer4_Timer();
        login(form, User, Password);
        QCOMPARE(test.messages.texts(), QStringList{LoginIncorrect});
        login(form, User, QStringLiteral("NewSecret9"));
        QVERIFY(!Ui::shown(form, "frameLogin"));
    }

    // A lock that comes while an import works stops it and closes the file: nothing of the
    // import is stored, and the next login finds the book as it was.
    void lockDuringAnImportClosesTheFileAfterIt() {
        TestApp test;
        Form4& form = startSealedLoggedIn(test);
        const QString path = QDir(test.folder()).filePath(QStringLiteral("many.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The lock comes at the import's first report of progress, at its first entry.
        file.write("Title,Username,Password,URL,Notes\r\nFirst,user,pw,,\r\nSecond,user,pw,,\r\n");
        file.close();
        ScriptedChooser chooser(path);
        Ui::click(form, "Command6");
        QTimer::singleShot(0, &form, &Form4::Timer4_Timer);
        Ui::click(form, "cmdImportPasswords");

        QCOMPARE(test.messages.texts(),
                 QStringList{"The import was stopped: nothing was imported, and the passwords "
                             "book is unchanged."});
        QVERIFY(!test.app.dbConnection.isOpen());
        QCOMPARE(openHandles(test.dataFilePath()), 0);
        login(form, User, Password);
        Ui::click(form, "Command1");
        QCOMPARE(Ui::lines(form, "List1"), QStringList{Title});
    }

    // "Back Up Data File..." of a sealed vault writes a copy sealed with the same password.
    void backupOfASealedVaultIsSealed() {
        TestApp test;
        Form4& form = startSealedLoggedIn(test);
        const QString copy = QDir(test.folder()).filePath(QStringLiteral("copy.mdb"));
        ScriptedChooser chooser(copy);
        Ui::click(form, "Command6");
        Ui::click(form, "cmdBackup");

        QVERIFY(SealedFile::isSealed(copy));
        QVERIFY(opensWith(copy, Password));
        QVERIFY(!opensWith(copy, QStringLiteral("Secret2")));
        DbConnection db;
        QVERIFY_THROWS_EXCEPTION(DbError, db.open(copy, test.app.settings.databasePassword));
    }

    // "Email me my Password" on a sealed file sends nothing and says why.
    void recoveryRefusesOnASealedFile() {
        TestApp test;
        auto probe = std::make_unique<CountingProbe>();
        auto sender = std::make_unique<CountingSender>();
        CountingProbe& asked = *probe;
        CountingSender& sent = *sender;
        test.app.connectionProbe = std::move(probe);
        test.app.recoverySender = std::move(sender);
        Form4& form = startSealed(test);

        Ui::click(form, "Command13");
        QCOMPARE(test.messages.texts(), QStringList{SealedVault});
        QCOMPARE(asked.asked, 0);
        QCOMPARE(sent.sent, 0);
        QVERIFY(Ui::shown(form, "Command13"));
    }

    // The sealed file copied alone to a folder whose settings name another database password
    // opens there with the login password: nothing but the file is needed.
    void aCopyAloneOpensWithThePassword() {
        TestApp original;
        addVault(original);
        original.seal(Password);
        TestApp elsewhere;
        elsewhere.app.settings.databasePassword = QStringLiteral("Another%Machine");
        QVERIFY(QFile::remove(elsewhere.dataFilePath()));
        QVERIFY(QFile::copy(original.dataFilePath(), elsewhere.dataFilePath()));

        Form4& form = elsewhere.start();
        login(form, User, Password);
        QVERIFY(elsewhere.messages.texts().isEmpty());
        Ui::click(form, "Command1");
        QCOMPARE(Ui::lines(form, "List1"), QStringList{Title});
    }
};

QTEST_MAIN(TestSealed)
#include "tst_sealed.moc"
