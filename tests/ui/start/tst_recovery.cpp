/*
 * Runs the main window against a local HTTPS server to check what its password-recovery button
 * asks, sends and reports, and checks that its web-address label opens the browser. Run installs a
 * counting connection probe and a sender that trusts one test authority, then starts the window
 * with a stored account. A recovery test sets up the server, builds Run, starts the window and
 * presses the button. It then compares three records: messages shown, probes asked, and what
 * reached the server. The server must be listening before its host setting goes into Run, and a
 * held answer lets a test look at the window in mid-request.
 */
#include "support/TestApp.h"
#include "support/Ui.h"

#include "net/HttpsTestServer.h"
#include "net/TestCertificates.h"

#include "net/ConnectionProbe.h"
#include "net/HttpsRecoverySender.h"
#include "net/UrlOpener.h"
#include "ui/manage/ManageSection.h"
#include "ui/start/LoginFrame.h"
#include "ui/start/SplashFrame.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/MessageBox.h"
#include "ui/window/Form4.h"
#include "ui/window/MakerLink.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTimer>

using Pairs = QList<QPair<QString, QString>>;

namespace {

// An upper limit, not a delay: the QTRY macros return as soon as their condition holds, so only a
// failing check waits this long.
constexpr int Patience = 20000; // ms; generous for a loaded machine and the sanitizers

const QString Emailed = QStringLiteral("Your Username and Password were emailed to ");
const QString NotConnected = QStringLiteral("You are not connected to the internet. Please "
                                            "connect to the internet to complete this function.");
// Compared as a prefix, since the reason for the failure comes after it.
const QString Failed = QStringLiteral("The request to email your Username and Password failed.");

// The count shows how far a press got: it stays 0 when the press ends before the connection check.
struct FakeProbe : ConnectionProbe {
    bool connected = true;
    int asked = 0;
    bool isConnected() override {
        ++asked;
        return connected;
    }
};

struct RecordingOpener : UrlOpener {
    QList<QUrl> opened;
    void openUrl(const QUrl& url) override { opened << url; }
};

QString question(const QString& host) {
    return QStringLiteral("Your user name and password will be sent to the recovery service at "
                          "%1, which emails them to you. Send them now?")
        .arg(host);
}

// Decodes a query the way a form-reading web service does: '+' is a blank, %XX are UTF-8 bytes.
Pairs decodeQuery(const QByteArray& query) {
    Pairs pairs;
    // Splitting comes before decoding, so an escaped delimiter stays inside its value:
    // "x1=a%26x2%3Db" is one part, cut at its only bare '=', and gives x1 with "a&x2=b".
    for (const QByteArray& part : query.split('&')) {
        const qsizetype equals = part.indexOf('=');
        auto decode = [](QByteArray text) {
            // Blanks are restored before the percent codes: in the other order a real plus sign,
            // sent as %2B, would turn into a blank. "1%2B2+%3D+3" becomes "1%2B2 %3D 3" and then
            // "1+2 = 3".
            return QString::fromUtf8(QByteArray::fromPercentEncoding(text.replace('+', ' ')));
        };
        // A list keeps order and duplicates, so comparing it also catches a repeated, extra or
        // reordered field, which a map could hide.
        pairs.append({decode(part.left(equals)), decode(part.mid(equals + 1))});
    }
    return pairs;
}

} // namespace

class TestRecoveryWindow : public QObject {
    Q_OBJECT

    TestCertificates m_trusted;
    // Comes from an authority that Run is never given, so a server using it must fail the sender's
    // certificate check.
    TestCertificates m_stranger;

    // The program with a fake connection probe and the real HTTPS sender, which trusts only
    // the test's own certificate authority.
    struct Run {
        TestApp test;
        // Neither pointer owns its object: the app does, through the unique_ptr moved into it.
        // They let a test change the probe's answer or ask whether the sender is busy.
        FakeProbe* probe = nullptr;
        HttpsRecoverySender* sender = nullptr;

        // The same host goes into the settings, from which the expected question is built, and
        // into the sender, so the question and the destination agree. Both replacements are in
        // place before start() opens the window.
        Run(const QString& host, const QSslCertificate& authority) {
            test.app.settings.recoveryHost = host;
            auto fakeProbe = std::make_unique<FakeProbe>();
            // Taken before the move, which leaves fakeProbe null.
            probe = fakeProbe.get();
            test.app.connectionProbe = std::move(fakeProbe);
            auto https = std::make_unique<HttpsRecoverySender>(host);
            QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
            // Replaces the whole list of authorities, so the system's own roots do not count
            // either.
            ssl.setCaCertificates({authority});
            https->setSslConfiguration(ssl);
            sender = https.get();
            test.app.recoverySender = std::move(https);
        }
        Form4& start(const QString& user, const QString& password, const QString& email) {
            test.addAccount(user, password, email);
            Form4& form = test.start();
            // What is typed in the login boxes plays no part.
            Ui::type(form.frameLogin->txtLoginName, QStringLiteral("someone else"));
            Ui::type(form.frameLogin->txtLoginPass, QStringLiteral("typed"));
            return form;
        }
        // "Email me my Password", answered Yes to its question, which is then no longer counted
        // among the messages.
        void press(Form4& form) {
            // The index the question will get. When a press adds a second message at once, as
            // offline, the question is at 0 and the notice at 1; removing index 0 leaves just the
            // notice.
            const qsizetype before = test.messages.messages().size();
            // Must be set before the click, because the question is asked and answered within it.
            MessageBox::setNextButton(QMessageBox::Yes);
            Ui::click(form, "Command13");
            // value() gives an empty string when no question was recorded, so the comparison fails
            // instead of reading past the end. A failure here leaves press() but not the calling
            // test.
            QCOMPARE(test.messages.texts().value(before), question(test.app.settings.recoveryHost));
            test.messages.remove(before);
        }
    };

  private slots:
    void initTestCase() {
        m_trusted = TestCertificates::make();
        m_stranger = TestCertificates::make();
    }

    void sendsTheStoredValuesOncePerPress_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("email");
        QTest::newRow("plain") << "alice"
                               << "Secret1"
                               << "alice@example.org";
        // Sent unescaped, this user name would read as two fields, x1=a and x2=b; the '#' would
        // end the query, and each '+' would arrive as a blank.
        QTest::newRow("delimiters") << "a&x2=b"
                                    << "p#1+2 = 3&&"
                                    << "me+tag@example.org";
        // Leading, trailing and doubled blanks must arrive as stored, neither trimmed nor merged.
        QTest::newRow("blanks") << " two  words "
                                << "pass word"
                                << " spaced@example.org ";
        QTest::newRow("outside ASCII")
            << QString::fromUtf8("Jörg 日本") << QString::fromUtf8("zäh€ Ñandú")
            << QString::fromUtf8("jörg@bücher.de");
        // The x3 field must still be sent, with an empty value; the expected confirmation then
        // ends right after "emailed to ".
        QTest::newRow("empty e-mail") << "bob"
                                      << "Secret34"
                                      << "";
    }
    // The confirmation waits for the service's answer; meanwhile the window is not blocked.
    void sendsTheStoredValuesOncePerPress() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, email);
        HttpsTestServer server(m_trusted);
        server.setHolding(true);
        QVERIFY(server.listen());
        Run run(server.hostSetting(), m_trusted.authority);
        Form4& form = run.start(user, password, email);
        // Stopped by hand, so that finding it active later could only mean that something started
        // it again.
        form.Timer4->stop();

        run.press(form);

        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, Patience);
        QVERIFY(run.test.messages.messages().isEmpty());
        QVERIFY(!form.Timer4->isActive()); // the press is not activity
        server.releaseHeld();
        QTRY_COMPARE_WITH_TIMEOUT(run.test.messages.texts(), QStringList{Emailed + email},
                                  Patience);
        QCOMPARE(run.probe->asked, 1);
        // Counted again after the confirmation, to show that the answer did not set off another
        // request.
        QCOMPARE(server.requests().size(), 1);
        const ReceivedRequest& request = server.requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QByteArray("/quillmark/DLSupport.asp"));
        // These are the values of the account row; had the login boxes been read, x1 would be
        // "someone else".
        const Pairs expected = {{"x1", user}, {"x2", password}, {"x3", email}};
        QCOMPARE(decodeQuery(request.query), expected);
        QCOMPARE(form.frameLogin->txtLoginName->text(), QStringLiteral("someone else"));
    }

    // The button asks first, naming the host the request goes to: No sends nothing.
    void noSendsNothing() {
        HttpsTestServer server(m_trusted);
        QVERIFY(server.listen());
        Run run(server.hostSetting(), m_trusted.authority);
        Form4& form = run.start("alice", "Secret1", "a@example.org");

        MessageBox::setNextButton(QMessageBox::No);
        Ui::click(form, "Command13");
        QCoreApplication::processEvents();

        QCOMPARE(run.test.messages.texts(), QStringList{question(server.hostSetting())});
        // Zero shows that the question comes before the connection check.
        QCOMPARE(run.probe->asked, 0);
        // A request just begun might not have reached the server yet, so the sender is asked as
        // well as the server.
        QVERIFY(!run.sender->isBusy());
        QCOMPARE(server.handshakesStarted(), 0);
    }

    // The question starts on No: a stray Space, like Enter or Escape, answers No.
    void aStraySpaceOnTheQuestionSendsNothing() {
        HttpsTestServer server(m_trusted);
        QVERIFY(server.listen());
        Run run(server.hostSetting(), m_trusted.authority);
        Form4& form = run.start("alice", "Secret1", "a@example.org");
        // With the recorder emptied, the question is read from a real QMessageBox instead of from
        // the list of recorded messages.
        MessageBox::setRecorder({});
        QString text;
        QString defaultCaption;
        Ui::onNextMessageBox([&](QMessageBox& box) {
            text = box.text();
            defaultCaption = box.defaultButton()->text();
            QTest::keyClick(box.defaultButton(), Qt::Key_Space);
        });

        Ui::click(form, "Command13");
        QCoreApplication::processEvents();

        QCOMPARE(text, question(server.hostSetting()));
        // The caption may carry an '&' that marks its shortcut key; without it "&No" compares
        // equal to "No".
        QCOMPARE(defaultCaption.remove(u'&'), QStringLiteral("No"));
        QCOMPARE(run.probe->asked, 0);
        QCOMPARE(server.handshakesStarted(), 0);
    }

    void offlineSendsNothing() {
        HttpsTestServer server(m_trusted);
        QVERIFY(server.listen());
        Run run(server.hostSetting(), m_trusted.authority);
        // Changed before the press, since the probe is asked during it.
        run.probe->connected = false;
        Form4& form = run.start("alice", "Secret1", "a@example.org");

        run.press(form);
        QCoreApplication::processEvents();

        QCOMPARE(run.test.messages.texts(), QStringList{NotConnected});
        // Asked once, after the Yes; the answer No never gets this far.
        QCOMPARE(run.probe->asked, 1);
        QVERIFY(!run.sender->isBusy());
        QCOMPARE(server.handshakesStarted(), 0);
        QCOMPARE(server.requests().size(), 0);
    }

    // The failure is told with its reason and never as success; the program goes on.
    void failuresAreReported_data() {
        QTest::addColumn<QString>("server"); // trusted, stranger, closed
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        // The status would mean success if the request got through, so the failure can only come
        // from the certificate.
        QTest::newRow("certificate not trusted") << "stranger" << 200 << "certificate";
        QTest::newRow("error status 500") << "trusted" << 500 << "HTTP status 500";
        QTest::newRow("error status 404") << "trusted" << 404 << "HTTP status 404";
        QTest::newRow("nobody listening") << "closed" << 0 << "no connection";
    }
    void failuresAreReported() {
        QFETCH(QString, server);
        QFETCH(int, status);
        QFETCH(QString, reason);
        HttpsTestServer https(server == u"stranger" ? m_stranger : m_trusted);
        https.setStatus(status);
        QVERIFY(https.listen());
        QString host = https.hostSetting();
        if (server == u"closed") {
            // Port 0 lets the system pick a free port. The listener closes at the end of this
            // block, so the port just read has nobody behind it when the sender connects.
            QTcpServer unused;
            QVERIFY(unused.listen(QHostAddress::LocalHost, 0));
            host = QStringLiteral("127.0.0.1:%1").arg(unused.serverPort());
        }
        Run run(host, m_trusted.authority);
        // Letters and digits only, so it would appear unchanged even in a message that quoted the
        // address with its escaped query.
        const QString password = QStringLiteral("HiddenPass7");
        Form4& form = run.start("dave", password, "d@example.org");

        run.press(form);

        QTRY_COMPARE_WITH_TIMEOUT(run.test.messages.messages().size(), 1, Patience);
        const QString message = run.test.messages.texts().first();
        QVERIFY2(message.startsWith(Failed), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY(!message.contains(password));
        QVERIFY(!message.contains(Emailed));
        if (server == u"stranger") {
            // At least one handshake proves that the sender reached this server; the empty
            // decrypted data proves that no part of the query was sent before the certificate was
            // refused.
            QVERIFY(https.handshakesStarted() >= 1);
            QCOMPARE(https.decrypted(), QByteArray());
        }
        // An error status is itself the answer to one request, and a second would mean a retry. In
        // the other two cases no request may arrive here.
        QCOMPARE(https.requests().size(), server == u"trusted" ? 1 : 0);

        // The program goes on: the login still works.
        Ui::type(form.frameLogin->txtLoginName, QStringLiteral("dave"));
        Ui::type(form.frameLogin->txtLoginPass, password);
        Ui::click(form.frameLogin->cmdLogin);
        QVERIFY(!form.frameLogin->isVisible());
        QCOMPARE(run.test.messages.messages().size(), 1);
    }

    // A second press while the first request is under way sends nothing more; once the
    // answer is in, the next press sends again.
    void secondPressWhileUnderWaySendsNothing() {
        HttpsTestServer server(m_trusted);
        server.setHolding(true);
        QVERIFY(server.listen());
        Run run(server.hostSetting(), m_trusted.authority);
        Form4& form = run.start("gus", "First1", "g@example.org");

        run.press(form);
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, Patience);
        Ui::click(form, "Command13"); // nothing is asked while a request is under way
        // The counts build up through the test: the notice is message 1, the first confirmation 2
        // and the confirmation of the later press 3. press() takes its own questions out of the
        // list.
        QCOMPARE(run.test.messages.messages().size(), 1);
        QVERIFY2(run.test.messages.texts().first().contains("already being sent"),
                 qPrintable(run.test.messages.texts().first()));
        server.releaseHeld();

        QTRY_COMPARE_WITH_TIMEOUT(run.test.messages.messages().size(), 2, Patience);
        QCOMPARE(run.test.messages.texts().last(), Emailed + "g@example.org");
        QCOMPARE(server.requests().size(), 1);
        // Still one: the refused press ended before the connection check.
        QCOMPARE(run.probe->asked, 1);

        // Without this the server would hold the next request too, and the third message would not
        // come.
        server.setHolding(false);
        run.press(form);
        QTRY_COMPARE_WITH_TIMEOUT(run.test.messages.messages().size(), 3, Patience);
        QCOMPARE(run.test.messages.texts().last(), Emailed + "g@example.org");
        QCOMPARE(server.requests().size(), 2);
    }

    // The window's timers run while the answer is awaited: the lock comes, and the answer is
    // still told afterwards.
    void inactivityLockRunsWhileWaiting() {
        HttpsTestServer server(m_trusted);
        server.setHolding(true);
        QVERIFY(server.listen());
        Run run(server.hostSetting(), m_trusted.authority);
        Form4& form = run.start("ivy", "Secret1", "i@example.org");
        // 50 ms, so that the lock comes while the server still holds the answer.
        form.Timer4->setInterval(50);
        form.Timer4->start();

        run.press(form);
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(form.lblSplash->title(), QStringLiteral("    System Locked"),
                                  Patience);
        // The lock by itself reports nothing about the pending request, neither success nor
        // failure.
        QVERIFY(run.test.messages.messages().isEmpty());
        server.releaseHeld();
        QTRY_COMPARE_WITH_TIMEOUT(run.test.messages.texts(), QStringList{Emailed + "i@example.org"},
                                  Patience);
    }

    void withoutAnAccountRowNothingIsSent() {
        HttpsTestServer server(m_trusted);
        QVERIFY(server.listen());
        Run run(server.hostSetting(), m_trusted.authority);
        Form4& form = run.start("alice", "Secret1", "a@example.org");
        // Deleted after the window has started, so the press has to notice the missing row itself;
        // the row with table_id 1 stays.
        run.test.execute(QStringLiteral("DELETE FROM tblLogonInfo WHERE table_id <> 1"));

        run.press(form);
        QCoreApplication::processEvents();

        QCOMPARE(run.test.messages.messages().size(), 1);
        QVERIFY2(run.test.messages.texts().first().contains("Nothing was sent"),
                 qPrintable(run.test.messages.texts().first()));
        // The missing row is found after the Yes but before the connection check.
        QCOMPARE(run.probe->asked, 0);
        QVERIFY(!run.sender->isBusy());
        QCOMPARE(server.handshakesStarted(), 0);
    }

    void makerLinkOpensTheSettingInTheBrowser() {
        TestApp test;
        test.app.settings.makerWebAddress = QStringLiteral("https://www.example.org/about");
        auto opener = std::make_unique<RecordingOpener>();
        // Taken before the move; the object stays at the same address when its ownership passes to
        // the app.
        RecordingOpener& opened = *opener;
        test.app.urlOpener = std::move(opener);
        test.addAccount(QStringLiteral("alice"), QStringLiteral("Secret1"));
        Form4& form = test.start();

        auto* link = Ui::find<QLabel>(form, "Label48");
        QVERIFY(link->isVisible());
        QCOMPARE(link->text(), QStringLiteral("https://www.example.org/about"));
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(link->font().underline());
        QCOMPARE(link->cursor().shape(), Qt::WhatsThisCursor);
        const QRect sections = form.frameManage->geometry();
        // The label lies wholly below the sections' frame, with their right edges in line.
        QVERIFY(link->geometry().top() > sections.bottom());
        QCOMPARE(link->geometry().right(), sections.right());

        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened.opened, QList<QUrl>{QUrl("https://www.example.org/about")});
        // The Return key must work like a click, so a second address is recorded.
        QTest::keyClick(link, Qt::Key_Return);
        QCOMPARE(opened.opened.size(), 2);
        QVERIFY(form.frameLogin->isVisible());
        QVERIFY(test.messages.messages().isEmpty());
    }

    // Only a web address is handed to the desktop, never a file or another kind of address.
    void makerLinkOpensOnlyWebAddresses() {
        TestApp test;
        test.app.settings.makerWebAddress = QStringLiteral("file:///etc/passwd");
        auto opener = std::make_unique<RecordingOpener>();
        RecordingOpener& opened = *opener;
        test.app.urlOpener = std::move(opener);
        Form4& form = test.startLoggedIn();
        QTest::mouseClick(Ui::find(form, "Label48"), Qt::LeftButton);
        // Can be checked at once: the test above finds its address recorded as soon as mouseClick
        // returns.
        QVERIFY(opened.opened.isEmpty());
    }
};

// Supplies main() with the application object that widgets need. The include after it brings in
// the moc code, needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestRecoveryWindow)
#include "tst_recovery.moc"
