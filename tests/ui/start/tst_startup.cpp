/*
 * Runs the program's start and exit against a TestApp's data file and checks what the user would
 * meet. Each test alters the data file or the settings first, because the start-up code reads them
 * as it runs, then starts the program and judges it by the recorded messages, the exit code and
 * the main window. A failed start must give exit code 1, one error message and a data file whose
 * bytes are unchanged; leaving by hand must give code 0 and a closed connection. The tests run
 * once for each row of their table, with a new TestApp each time.
 */
#include "support/TestApp.h"

#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "ui/start/AgreementFrame.h"
#include "ui/start/LoginFrame.h"
#include "ui/start/Module1.h"
#include "ui/start/SplashFrame.h"
#include "ui/start/UserSetUpFrame.h"
#include "ui/widgets/SecretClipboard.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

class TestStartup : public QObject {
    Q_OBJECT

  private slots:
    // The setup column is either empty, the word "account", or SQL that is run on the data file
    // before the start.
    void routes_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("route");
        QTest::newRow("fresh file") << ""
                                    << "agreement";
        QTest::newRow("agreement accepted")
            << "UPDATE tblLogonInfo SET z_download_date = '2026-01-02T03:04:05'"
            << "profile";
        QTest::newRow("account row") << "account"
                                     << "login";
        // The id and the missing date together show that the agreement is not chosen by the
        // missing date alone: one undated row with id 7 already leads to the login.
        QTest::newRow("one row, id not 1, no date") << "UPDATE tblLogonInfo SET table_id = 7"
                                                    << "login";
        // The insert adds two rows to the one that a fresh file holds.
        QTest::newRow("three rows") << "INSERT INTO tblLogonInfo (z_uid) VALUES ('a'),('b')"
                                    << "login";
    }
    void routes() {
        QFETCH(QString, setup);
        QFETCH(QString, route);
        TestApp test;
        if (setup == u"account")
            test.addAccount(QStringLiteral("alice"), QStringLiteral("pw"));
        else if (!setup.isEmpty())
            test.execute(setup);

        Form4& form = test.start();
        // exitCode is an optional, so this also fails if the program asked to exit with code 0.
        QVERIFY(!test.exitCode);
        QVERIFY(test.messages.messages().isEmpty());
        QVERIFY(form.isVisible());
        QCOMPARE(form.windowTitle(), QStringLiteral(" Cofferly2.2"));
        // isVisibleTo() tells whether a widget is hidden, not whether another one covers it. That
        // is why the login frame and the splash label below count as visible on every route, and
        // the agreement and profile frames tell the routes apart.
        QCOMPARE(form.frameAgreement->isVisibleTo(&form), route == u"agreement");
        QCOMPARE(form.frameUserSetUp->isVisibleTo(&form), route == u"profile");
        QCOMPARE(form.frameSetUserProfile->isVisibleTo(&form), route == u"profile");
        QVERIFY(form.frameLogin->isVisibleTo(&form));
        QVERIFY(form.lblSplash->isVisibleTo(&form));
        // The agreement text is loaded on every route but the profile's.
        QCOMPARE(form.txtLegal->toPlainText().contains("LICENCE AGREEMENT"), route != u"profile");
        // The strings are object names and must match letter for letter, odd capitals included:
        // findChild() gives null for an unknown name, and the result is used at once.
        for (const char* frame :
             {"framePasswordMain", "framePhoneMain", "frameEmailMain", "frameAddressMAin",
              "frameBusinessMain", "frameNotesMain", "frameManage"})
            QVERIFY2(!form.findChild<QWidget*>(frame)->isVisibleTo(&form), frame);
    }

    // The data file's form number: files of earlier builds (0) and of this form (1, as made)
    // open as always; a newer form, or one no version writes, is refused before anything of
    // it is read or changed.
    void formatVersions_data() {
        // An empty refusal means that the file must open; otherwise it is the whole text of the
        // one message expected.
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("0, earlier builds") << 0 << "";
        QTest::newRow("1, as made") << 1 << "";
        QTest::newRow("2, newer") << 2
                                  << "Error # = 3343 - Error Desc = The data file was written by "
                                     "a newer version of Cofferly (format 2; this program reads "
                                     "format 1).";
        QTest::newRow("-1, unknown")
            << -1
            << "Error # = 3343 - Error Desc = The data file has a format that no version of "
               "Cofferly writes (format -1; this program reads format 1).";
    }
    void formatVersions() {
        QFETCH(int, version);
        QFETCH(QString, refusal);
        TestApp test;
        {
            // The inner block ends this connection's life before the file is altered, read as
            // bytes and opened by the program.
            DbConnection db;
            db.open(test.dataFilePath(), test.app.settings.databasePassword);
            QCOMPARE(DataFile::formatVersion(db), qint64(DataFile::FormatVersion));
        }
        if (version != 1)
            test.execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
        // Taken after the setup, so the comparison at the end covers only what the start itself
        // writes.
        const QByteArray before = test.dataFileBytes();

        // Main() is called directly because a refused start leaves no window, while test.start()
        // returns a reference to one.
        Module1::Main(test.app);

        if (refusal.isEmpty()) {
            QVERIFY(!test.exitCode);
            QVERIFY(test.messages.messages().isEmpty());
            QVERIFY(test.app.window->frameAgreement->isVisible());
        } else {
            QCOMPARE(test.exitCode, std::optional<int>(1));
            QCOMPARE(test.messages.texts(), QStringList{refusal});
            QCOMPARE(test.messages.messages().first().title, QStringLiteral("Error"));
            QVERIFY(!test.app.window);
        }
        // This holds for the accepted forms too: reaching the agreement screen writes nothing to
        // the data file.
        QCOMPARE(test.dataFileBytes(), before);
    }

    void startUpErrors_data() {
        // The fault column holds a keyword handled in the test or, failing that, SQL to run on the
        // data file. The number is the one the error message must carry.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("number");
        // 14 and 26 are SQLite's result codes for a file that cannot be opened and for one that is
        // not a database. A wrong or empty password gives the same 26 as a file of garbage.
        QTest::newRow("missing data file") << "missing" << 14;
        QTest::newRow("not a database") << "garbage" << 26;
        QTest::newRow("wrong database password") << "password" << 26;
        QTest::newRow("empty database password") << "nopassword" << 26;
        QTest::newRow("empty tblLogonInfo") << "DELETE FROM tblLogonInfo" << 3021;
        QTest::newRow("no agreement row on the login route") << "nolegal" << 3021;
        QTest::newRow("Null agreement") << "UPDATE tblLegal SET z_legal_agreement = NULL" << 94;
        QTest::newRow("unknown code page") << "codepage" << 5;
    }
    void startUpErrors() {
        QFETCH(QString, fault);
        QFETCH(int, number);
        TestApp test;
        if (fault == u"missing") {
            QFile::remove(test.dataFilePath());
        } else if (fault == u"garbage") {
            QFile file(test.dataFilePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The file needs some content, since SQLite takes a file of zero length for a new,
            // empty database. It is closed, and so flushed, at the end of this branch, before its
            // bytes are read below.
            file.write(QByteArray(4096, 'x'));
        } else if (fault == u"password") {
            // Only the setting changes; the data file keeps the password it was made with, so the
            // two no longer agree.
            test.app.settings.databasePassword = QStringLiteral("FigLamp%29");
        } else if (fault == u"nopassword") {
            test.app.settings.databasePassword.clear();
        } else if (fault == u"nolegal") {
            // The account makes the start take the login route, which loads the agreement text too
            // and so misses the deleted row.
            test.addAccount(QStringLiteral("alice"), QStringLiteral("pw"));
            test.execute(QStringLiteral("DELETE FROM tblLegal"));
        } else if (fault == u"codepage") {
            test.app.settings.codePage = QStringLiteral("klingon-1");
        } else {
            test.execute(fault);
        }
        const QByteArray before = test.dataFileBytes();

        Module1::Main(test.app);

        QCOMPARE(test.exitCode, std::optional<int>(1));
        QCOMPARE(test.messages.messages().size(), 1);
        const auto& message = test.messages.messages().first();
        QCOMPARE(message.title, QStringLiteral("Error"));
        const QString prefix = QStringLiteral("Error # = %1 - Error Desc = ").arg(number);
        QVERIFY2(message.text.startsWith(prefix), qPrintable(message.text));
        // A bare prefix is not enough: some description must follow the number.
        QVERIFY(message.text.size() > prefix.size());
        // "not an error" is SQLite's text for result code 0. Finding it here would mean that the
        // description was not that of the failure.
        QVERIFY2(!message.text.contains(QStringLiteral("not an error")), qPrintable(message.text));
        QCOMPARE(test.dataFileBytes(), before);
        // How far the start gets depends on the fault, so the window may be missing or may exist
        // unshown; both are accepted.
        QVERIFY(!test.app.window || !test.app.window->isVisible());
    }

    void exitClearsOurCopyAndClosesTheDataFile_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<bool>("otherProgramCopiedSince");
        QTest::newRow("Exit button") << false << false;
        QTest::newRow("close box") << true << false;
        QTest::newRow("Exit button, another program's copy") << false << true;
        QTest::newRow("close box, another program's copy") << true << true;
    }
    // What this program copied goes with it; what another program put there since stays.
    void exitClearsOurCopyAndClosesTheDataFile() {
        QFETCH(bool, closeBox);
        QFETCH(bool, otherProgramCopiedSince);
        TestApp test;
        // The Exit button lies under the login frame until a login.
        Form4& form = test.startLoggedIn(QStringLiteral("alice"), QStringLiteral("pw"));
        // This copy goes through the program's own clipboard object, while the one below goes
        // straight to the system clipboard and so stands for another program's.
        form.context().clipboard().put(QStringLiteral("s3cret"));
        const QString other = QStringLiteral("put there by another program");
        if (otherProgramCopiedSince)
            QGuiApplication::clipboard()->setText(other);

        if (closeBox)
            form.close();
        else
            QTest::mouseClick(form.Command8, Qt::LeftButton);

        // The form is still read after this, so closing the window must not destroy it.
        QCOMPARE(test.exitCode, std::optional<int>(0));
        QCOMPARE(QGuiApplication::clipboard()->text(), otherProgramCopiedSince ? other : QString());
        QVERIFY(!test.app.dbConnection.isOpen());
        QCOMPARE(form.Command8->text(), QStringLiteral("Exit"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
