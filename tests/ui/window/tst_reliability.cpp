#include "support/TestApp.h"
#include "support/Ui.h"

#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"
#include "ui/books/BookListView.h"
#include "ui/books/Form3.h"
#include "ui/start/App.h"
#include "ui/start/InstanceLock.h"
#include "ui/start/LoginFrame.h"
#include "ui/start/Module1.h"
#include "ui/window/Form4.h"

#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <unistd.h>

namespace {

const QString InUse = QStringLiteral("The data file is in use by another program");

// Another program holding the data file with a write lock, as the sqlcipher tool does with
// BEGIN EXCLUSIVE, until it is released.
class OtherProgram {
  public:
    explicit OtherProgram(TestApp& test) {
        db_.open(test.dataFilePath(), test.app.settings.databasePassword);
    }
    void hold() { db_.execute(QStringLiteral("BEGIN EXCLUSIVE")); }
    void release() { db_.execute(QStringLiteral("COMMIT")); }

  private:
    DbConnection db_;
};

void addPassword(Form4& form, const QString& title) {
    Ui::click(form, "cmdAddPassword");
    Ui::type(form, "txtURL", title);
    Ui::type(form, "txtUserName", QStringLiteral("bob"));
    Ui::type(form, "txtPassword", QStringLiteral("pw"));
    Ui::click(form, "cmdPasswordSave");
}

QString storedTitle(TestApp& test) {
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    return Recordset(db, QStringLiteral("SELECT * FROM tbl_A")).text("z_c");
}

// Makes a folder unwritable for as long as it lives: read-only for an ordinary user,
// immutable (chattr +i) for root, who could write a read-only folder all the same.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder) {
        if (geteuid() == 0)
            immutable_ = QProcess::execute(QStringLiteral("chattr"), {"+i", folder_}) == 0;
        else
            QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~ReadOnlyFolder() {
        if (immutable_)
            QProcess::execute(QStringLiteral("chattr"), {"-i", folder_});
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    // Whether a file really cannot be made there now.
    bool holds() const {
        QFile probe(QDir(folder_).filePath(QStringLiteral("probe")));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

  private:
    QString folder_;
    bool immutable_ = false;
};

} // namespace

class TestReliability : public QObject {
    Q_OBJECT

  private slots:
    // Every path meets a busy data file with a clear message, loses nothing and goes on.
    void aBusyDataFile() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        test.app.dbConnection.setBusyTimeout(50);
        Ui::click(form, "Command1");
        addPassword(form, QStringLiteral("Bank"));
        OtherProgram other(test);
        other.hold();
        test.messages.clear();

        addPassword(form, QStringLiteral("Mail"));
        QCOMPARE(test.messages.texts().size(), 1);
        QVERIFY(test.messages.texts().first().startsWith(InUse));
        QVERIFY(Ui::shown(form, "Frame2"));
        QCOMPARE(Ui::find<QLineEdit>(form, "txtURL")->text(), QStringLiteral("Mail"));

        Ui::clickRow(form, "List1", 0); // view
        form.Form_Activate();           // reload
        QCOMPARE(test.messages.texts().size(), 3);
        for (const QString& text : test.messages.texts())
            QVERIFY2(text.startsWith(InUse), qPrintable(text));

        other.release();
        form.Form_Activate();
        QCOMPARE(Ui::lines(form, "List1"), QStringList{"Bank"});
        // The question answered while the file is held: the reload that follows reports it.
        Ui::clickRow(form, "List1", 0);
        Ui::click(form, "cmdDeletePassword");
        other.hold();
        test.messages.clear();
        Ui::click(form.form3->cmdNO);
        QTRY_COMPARE(test.messages.texts().size(), 1);
        QVERIFY(test.messages.texts().first().startsWith(InUse));
        other.release();
        QVERIFY(!test.exitCode);
    }

    // A reload that meets a busy file says so in the lists' place and is tried again until it
    // succeeds, by itself, at the next activation and at the next login after a lock: the
    // books never look empty while the file holds their entries.
    void aListThatCouldNotBeReadIsReadAgain() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        test.app.dbConnection.setBusyTimeout(50);
        Ui::click(form, "Command1");
        addPassword(form, QStringLiteral("Bank"));
        addPassword(form, QStringLiteral("Mail"));
        auto* list = Ui::find<BookListView>(form, "List1");
        OtherProgram other(test);

        // Delete, Yes, while another program holds the file.
        Ui::clickRow(form, "List1", 0);
        Ui::click(form, "cmdDeletePassword");
        other.hold();
        test.messages.clear();
        Ui::click(form.form3->cmdYES);
        QTRY_VERIFY(list->placeholder().contains(QStringLiteral("could not be read")));
        QVERIFY(Ui::lines(form, "List1").isEmpty());
        QVERIFY(!test.messages.texts().isEmpty());
        for (const QString& text : test.messages.texts())
            QVERIFY2(text.startsWith(InUse), qPrintable(text));
        const qsizetype reported = test.messages.texts().size();

        other.release();
        QTRY_COMPARE_WITH_TIMEOUT(Ui::lines(form, "List1"), (QStringList{"Bank", "Mail"}), 10000);
        QCOMPARE(list->placeholder(), QString());
        QCOMPARE(test.messages.texts().size(), reported); // the retries are silent

        // Locked while the lists cannot be read: the login reads them.
        other.hold();
        form.Form_Activate();
        QVERIFY(Ui::lines(form, "List1").isEmpty());
        form.Timer4_Timer();
        other.release();
        form.frameLogin->txtLoginName->setText(QStringLiteral("alice"));
        form.frameLogin->txtLoginPass->setText(QStringLiteral("Secret1"));
        Ui::click(form.frameLogin->cmdLogin);
        QCOMPARE(Ui::lines(form, "List1"), (QStringList{"Bank", "Mail"}));
    }

    void aSecondCopyBringsTheFirstToTheFront() {
        TestApp test;
        test.addAccount(QStringLiteral("alice"), QStringLiteral("pw"));
        test.start();
        QSignalSpy raised(test.app.instanceLock.get(), &InstanceLock::raiseRequested);
        const QByteArray before = test.dataFileBytes();

        App second;
        second.folder = test.folder();
        std::optional<int> exitCode;
        second.terminate = [&](int code) { exitCode = code; };
        Module1::Main(second);

        QCOMPARE(exitCode, std::optional<int>(0));
        QVERIFY(!second.dbConnection.isOpen());
        QVERIFY(!second.window);
        QCOMPARE(test.messages.texts(),
                 QStringList{"Cofferly is already open on this data file. Its window has been "
                             "brought to the front."});
        QTRY_COMPARE(raised.size(), 1);
        QCOMPARE(test.dataFileBytes(), before);
    }

    // A lock file whose process is gone, as a crashed copy leaves it, does not block the start.
    void aLockLeftByACrashedCopy() {
        TestApp test;
        test.addAccount(QStringLiteral("alice"), QStringLiteral("pw"));
        QFile lock(test.dataFilePath() + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("999999\n" + QCoreApplication::applicationName().toUtf8() + '\n' +
                   QSysInfo::machineHostName().toUtf8() + '\n');
        lock.close();
        Form4& form = test.start();
        QVERIFY(form.isVisible());
        QVERIFY(test.messages.texts().isEmpty());
    }

    // A folder the user cannot write is told apart from a copy that is already running. Root
    // writes anywhere, so the folder is made immutable for it instead of read-only.
    void aFolderThatCannotBeWrittenIsNamed() {
        TestApp test;
        test.addAccount(QStringLiteral("alice"), QStringLiteral("pw"));
        const QString folder = test.folder();
        ReadOnlyFolder readOnly(folder);
        if (!readOnly.holds())
            QSKIP("This machine offers no way to make a folder unwritable for this user.");

        Module1::Main(test.app);

        QCOMPARE(test.exitCode, std::optional<int>(1));
        QCOMPARE(test.messages.texts().size(), 1);
        const QString text = test.messages.texts().first();
        QVERIFY2(text.startsWith(QStringLiteral("Cofferly cannot write in the folder %1")
                                     .arg(QDir::toNativeSeparators(folder))),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("already open")));
        QVERIFY(!test.app.window);
    }

    void filesOthersCouldReadAreMadeOwnerOnly() {
        TestApp test;
        test.addAccount(QStringLiteral("alice"), QStringLiteral("pw"));
        QFile ini(test.app.settingsFilePath());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("CodePage=windows-1252\n");
        ini.close();
        const auto readable =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(test.dataFilePath(), readable));
        QVERIFY(QFile::setPermissions(test.app.settingsFilePath(), readable));

        test.start();

        QCOMPARE(test.messages.texts().size(), 1);
        QVERIFY(test.messages.texts().first().contains(test.dataFilePath()));
        QVERIFY(test.messages.texts().first().contains(test.app.settingsFilePath()));
        const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
        // The "user" flags are the owner's again when the test runs as the owner.
        const auto user = QFile::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        QCOMPARE(QFile::permissions(test.dataFilePath()) & ~user, ownerOnly);
        QCOMPARE(QFile::permissions(test.app.settingsFilePath()) & ~user, ownerOnly);
    }

    // A stored text longer than its box is shown cut with a word to the user; a save that leaves
    // it unchanged keeps the whole text, a save of a new text stores that.
    void textLongerThanItsBox() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        Ui::click(form, "Command1");
        addPassword(form, QStringLiteral("Bank"));
        const QString longTitle = QString(40000, u't');
        test.execute(QStringLiteral("UPDATE tbl_A SET z_c = ?"), {longTitle});
        form.Form_Activate();
        test.messages.clear();

        Ui::clickRow(form, "List1", 0);
        QCOMPARE(test.messages.texts().size(), 1);
        QVERIFY(test.messages.texts().first().contains(QStringLiteral("40,000 characters")));
        Ui::click(form, "cmdPasswordSave");
        QCOMPARE(storedTitle(test), longTitle);

        Ui::clickRow(form, "List1", 0);
        Ui::type(form, "txtURL", QStringLiteral("Short"));
        Ui::click(form, "cmdPasswordSave");
        QCOMPARE(storedTitle(test), QStringLiteral("Short"));
    }

    void aStoredKeyTheCipherRefusesNamesTheField() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        Ui::click(form, "Command1");
        addPassword(form, QStringLiteral("Bank"));
        test.execute(QStringLiteral("UPDATE tbl_A SET z_e = ?"), {QByteArray(1000, 'k')});
        test.messages.clear();
        Ui::clickRow(form, "List1", 0);
        QCOMPARE(test.messages.texts(),
                 QStringList{"The entry \"Bank\" could not be read: its password cannot be "
                             "decrypted with this data file's settings."});
        QVERIFY(!Ui::shown(form, "Frame2"));
    }
};

QTEST_MAIN(TestReliability)
#include "tst_reliability.moc"
