#include "support/TestApp.h"

#include "ui/start/AgreementFrame.h"
#include "ui/start/LoginFrame.h"
#include "ui/start/Module1.h"
#include "ui/start/SplashFrame.h"
#include "ui/start/UserSetUpFrame.h"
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
        QTest::newRow("one row, id not 1, no date") << "UPDATE tblLogonInfo SET table_id = 7"
                                                    << "login";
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
        QVERIFY(!test.exitCode);
        QVERIFY(test.messages.messages().isEmpty());
        QVERIFY(form.isVisible());
        QCOMPARE(form.windowTitle(), QStringLiteral(" Cofferly2.2"));
        QCOMPARE(form.frameAgreement->isVisibleTo(&form), route == u"agreement");
        QCOMPARE(form.frameUserSetUp->isVisibleTo(&form), route == u"profile");
        QCOMPARE(form.frameSetUserProfile->isVisibleTo(&form), route == u"profile");
        QVERIFY(form.frameLogin->isVisibleTo(&form));
        QVERIFY(form.lblSplash->isVisibleTo(&form));
        // The agreement text is loaded on every route but the profile's.
        QCOMPARE(form.txtLegal->toPlainText().contains("LICENCE AGREEMENT"), route != u"profile");
        for (const char* frame :
             {"framePasswordMain", "framePhoneMain", "frameEmailMain", "frameAddressMAin",
              "frameBusinessMain", "frameNotesMain", "frameManage"})
            QVERIFY2(!form.findChild<QWidget*>(frame)->isVisibleTo(&form), frame);
    }

    void startUpErrors_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("number");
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
            file.write(QByteArray(4096, 'x'));
        } else if (fault == u"password") {
            test.app.settings.databasePassword = QStringLiteral("FigLamp%29");
        } else if (fault == u"nopassword") {
            test.app.settings.databasePassword.clear();
        } else if (fault == u"nolegal") {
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
        QVERIFY(message.text.size() > prefix.size());
        QVERIFY2(!message.text.contains(QStringLiteral("not an error")), qPrintable(message.text));
        QCOMPARE(test.dataFileBytes(), before);
        QVERIFY(!test.app.window || !test.app.window->isVisible());
    }

    void exitClearsTheClipboardAndClosesTheDataFile_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Exit button") << false;
        QTest::newRow("close box") << true;
    }
    void exitClearsTheClipboardAndClosesTheDataFile() {
        QFETCH(bool, closeBox);
        TestApp test;
        // The Exit button lies under the login frame until a login.
        Form4& form = test.startLoggedIn(QStringLiteral("alice"), QStringLiteral("pw"));
        QGuiApplication::clipboard()->setText(QStringLiteral("put there by another program"));

        if (closeBox)
            form.close();
        else
            QTest::mouseClick(form.Command8, Qt::LeftButton);

        QCOMPARE(test.exitCode, std::optional<int>(0));
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QVERIFY(!test.app.dbConnection.isOpen());
        QCOMPARE(form.Command8->text(), QStringLiteral("Exit"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
