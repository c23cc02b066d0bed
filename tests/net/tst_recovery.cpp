#include "HttpsTestServer.h"
#include "RawTcpRecorder.h"
#include "TestCertificates.h"

#include "net/HttpsRecoverySender.h"
#include "net/RecoveryAddress.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTest>
#include <memory>

using Outcome = RecoveryResult::Outcome;
using Pairs = QList<QPair<QString, QString>>;

namespace {

constexpr int Patience = 20000; // ms; generous for a loaded machine and the sanitizers

// Decodes a query the way a form-reading web service does: '+' is a blank, %XX are UTF-8 bytes.
Pairs decodeQuery(const QByteArray& query) {
    Pairs pairs;
    const QList<QByteArray> parts = query.split('&');
    for (const QByteArray& part : parts) {
        const qsizetype equals = part.indexOf('=');
        // The order matters: '+' becomes a blank before the percent codes are decoded, so that
        // "%2B" still ends up as a real plus sign. "a+b%2Bc" gives "a b+c".
        auto decode = [](QByteArray text) {
            return QString::fromUtf8(QByteArray::fromPercentEncoding(text.replace('+', ' ')));
        };
        pairs.append({decode(part.left(equals)), decode(part.mid(equals + 1))});
    }
    return pairs;
}

// Reads the first argument of the first recorded signal, so the spy must hold at least one.
RecoveryResult resultOf(const QSignalSpy& spy) {
    return spy.at(0).at(0).value<RecoveryResult>();
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT

    TestCertificates m_trusted;
    TestCertificates m_stranger;

    // Builds a sender that accepts just the authority in m_trusted. The CA list replaces the
    // default one, so the system's own authorities cannot affect a test.
    std::unique_ptr<HttpsRecoverySender> sender(const QString& host) {
        auto result = std::make_unique<HttpsRecoverySender>(host);
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setCaCertificates({m_trusted.authority});
        result->setSslConfiguration(ssl);
        return result;
    }

    // Sends once and waits for the one finished() that must follow.
    RecoveryResult sendAndWait(HttpsRecoverySender& sender, const RecoveryRequest& request) {
        // The spy must exist before send, or an early signal would be missed.
        QSignalSpy spy(&sender, &RecoverySender::finished);
        if (sender.send(request) != RecoverySender::Start::Started)
            return RecoveryResult::failed(QStringLiteral("not started"));
        // Three conditions in order: nothing reported during send itself, a report within the time
        // limit, and just one of them. The failures are returned as results, so the caller's
        // comparisons show the reason.
        if (spy.count() != 0 || !spy.wait(Patience) || spy.count() != 1)
            return RecoveryResult::failed(QStringLiteral("no single finished()"));
        return resultOf(spy);
    }

  private slots:
    void initTestCase() {
        m_trusted = TestCertificates::make();
        // A second call makes new keys, so this authority has the same name as the first but
        // cannot vouch for the same certificates.
        m_stranger = TestCertificates::make();
    }

    void sendsOneGetWithTheStoredValues_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("email");
        QTest::newRow("plain") << "alice"
                               << "Secret12"
                               << "alice@example.org";
        // Left unencoded, this user name would end x1 early and add a second x2 pair, and the '#'
        // in the password would cut the query off.
        QTest::newRow("delimiters") << "a&x2=b"
                                    << "p#1+2 = 3&&"
                                    << "me+tag@example.org";
        // Blanks at the ends and double blanks are part of the value and must arrive untrimmed.
        QTest::newRow("blanks") << " two  words "
                                << "pass word"
                                << " spaced@example.org ";
        // Covers characters of two, three and four UTF-8 bytes.
        QTest::newRow("outside ASCII") << QString::fromUtf8("Jörg Ñandú")
                                       << QString::fromUtf8("zäh€日本🔑") << "jörg@bücher.de";
        // Text that already looks encoded must be encoded again: a "%41" sent as it stands would
        // arrive as "A".
        QTest::newRow("percent text") << "%41%"
                                      << "%2B%20"
                                      << "%%";
        // An empty value must still be sent as an x3 pair, since the test expects three pairs.
        QTest::newRow("empty e-mail") << "bob"
                                      << "Secret34"
                                      << "";
    }
    void sendsOneGetWithTheStoredValues() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, email);
        HttpsTestServer server(m_trusted);
        QVERIFY(server.listen());
        auto recovery = sender(server.hostSetting());

        const RecoveryResult result = sendAndWait(*recovery, {user, password, email});

        // Compared first because a failure here prints the sender's own reason, which tells more
        // than a false sent().
        QCOMPARE(result.reason, QString());
        QVERIFY(result.sent());
        QCOMPARE(result.httpStatus, 200);
        QCOMPARE(server.requests().size(), 1);
        const ReceivedRequest& request = server.requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QByteArray("/quillmark/DLSupport.asp"));
        // '+' is not in the set, so a blank has to travel as %20 and a plus sign as %2B. Raw bytes
        // outside ASCII are refused too.
        static const QRegularExpression encoded(QStringLiteral("^[A-Za-z0-9._~%=&-]*$"));
        QVERIFY2(encoded.match(QString::fromLatin1(request.query)).hasMatch(), request.query);
        const Pairs expected = {{"x1", user}, {"x2", password}, {"x3", email}};
        // Compares whole lists, so an extra, missing or reordered pair fails as well as a wrong
        // value.
        QCOMPARE(decodeQuery(request.query), expected);
    }

    void onlyA2xxStatusIsSuccess_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sent");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("201") << 201 << true;
        QTest::newRow("204") << 204 << true;
        QTest::newRow("400") << 400 << false;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("500") << 500 << false;
        QTest::newRow("503") << 503 << false;
    }
    void onlyA2xxStatusIsSuccess() {
        QFETCH(int, status);
        QFETCH(bool, sent);
        HttpsTestServer server(m_trusted);
        server.setStatus(status);
        QVERIFY(server.listen());
        auto recovery = sender(server.hostSetting());
        // A distinctive text, so that finding it in the reason can only mean that the password
        // leaked into the message.
        const QString password = QStringLiteral("NeverShown42");

        const RecoveryResult result = sendAndWait(*recovery, {"carol", password, "c@example.org"});

        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(result.sent(), sent);
        // The status must be passed on for refusals as well as for successes.
        QCOMPARE(result.httpStatus, status);
        if (!sent) {
            QCOMPARE(result.outcome, Outcome::HttpStatus);
            QVERIFY2(result.reason.contains(QString::number(status)), qPrintable(result.reason));
            QVERIFY(!result.reason.contains(password));
        }
        QVERIFY(!recovery->isBusy());
    }

    void untrustedCertificateSendsNothing() {
        // This server shows a certificate from m_stranger, while the sender accepts only the
        // authority in m_trusted, so the handshake has to fail.
        HttpsTestServer server(m_stranger);
        QVERIFY(server.listen());
        auto recovery = sender(server.hostSetting());

        const RecoveryResult result =
            sendAndWait(*recovery, {"dave", "HiddenPass", "d@example.org"});

        QCOMPARE(result.outcome, Outcome::CertificateNotTrusted);
        QVERIFY2(result.reason.contains(QLatin1String("certificate")), qPrintable(result.reason));
        QVERIFY(!result.reason.contains(QLatin1String("HiddenPass")));
        // Without this, the empty lists below would also be found if the sender had never
        // connected.
        QVERIFY(server.handshakesStarted() >= 1); // the client did come
        QCOMPARE(server.requests().size(), 0);
        // Stricter than counting requests: even part of a request, too short to be recorded, would
        // show up here.
        QCOMPARE(server.decrypted(), QByteArray());
    }

    // A peer that never completes the handshake sees only TLS records, never the request; the
    // request is abandoned at the timeout.
    void nothingTravelsInPlainTextAndSilenceTimesOut() {
        RawTcpRecorder recorder;
        QVERIFY(recorder.listen());
        auto recovery = sender(recorder.hostSetting());
        // Must stay well below Patience, or sendAndWait would give up before the sender reports
        // its own timeout.
        recovery->setTimeout(std::chrono::milliseconds(1500));
        // '%', '&' and 'Ü' change when percent-encoded, so the raw and the encoded form differ and
        // both are searched for below.
        const QString password = QStringLiteral("WireSecret%&Ü");

        const RecoveryResult result = sendAndWait(*recovery, {"erin", password, "e@example.org"});

        QCOMPARE(result.outcome, Outcome::TimedOut);
        QVERIFY2(result.reason.contains(QLatin1String("did not answer")),
                 qPrintable(result.reason));
        const QByteArray wire = recorder.received();
        // The searches below prove nothing on an empty recording, so some bytes must have arrived.
        QVERIFY(!wire.isEmpty());
        QCOMPARE(wire.at(0), char(0x16)); // a TLS handshake record
        QVERIFY(!wire.contains(password.toUtf8()));
        QVERIFY(!wire.contains(QUrl::toPercentEncoding(password)));
        QVERIFY(!wire.contains("DLSupport"));
        QVERIFY(!wire.contains("erin"));
        QVERIFY(!recovery->isBusy());
    }

    void noServerListeningIsNoConnection() {
        // Listens only to be given a free port, then closes it, which leaves an address where
        // nothing answers.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const QString host = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
        probe.close();
        auto recovery = sender(host);

        const RecoveryResult result = sendAndWait(*recovery, {"fay", "Closed1", "f@example.org"});

        QCOMPARE(result.outcome, Outcome::NoConnection);
        QVERIFY2(result.reason.contains(QLatin1String("no connection")), qPrintable(result.reason));
        QVERIFY(result.reason.contains(host));
    }

    void secondStartWhileBusySendsNothing() {
        HttpsTestServer server(m_trusted);
        // The server records the request but keeps back the answer, which holds the sender in its
        // busy state for as long as the test needs.
        server.setHolding(true);
        QVERIFY(server.listen());
        auto recovery = sender(server.hostSetting());
        QSignalSpy spy(recovery.get(), &RecoverySender::finished);

        QCOMPARE(recovery->send({"gus", "First1", "g@example.org"}),
                 RecoverySender::Start::Started);
        // Waits until the request has arrived, because releaseHeld answers only the sockets
        // already held.
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, Patience);
        QVERIFY(recovery->isBusy());
        QCOMPARE(recovery->send({"gus", "Second2", "g@example.org"}), RecoverySender::Start::Busy);
        server.releaseHeld();
        // The answer still has to travel back, so the signal comes while this waits and not inside
        // releaseHeld.
        QVERIFY(spy.wait(Patience));

        QCOMPARE(spy.count(), 1);
        QVERIFY(resultOf(spy).sent());
        QCOMPARE(server.requests().size(), 1);
        // The stored request must be the first one; a second press must neither replace it nor be
        // queued behind it.
        QVERIFY(decodeQuery(server.requests().first().query).contains({"x2", "First1"}));
        QVERIFY(!recovery->isBusy());
        // Once the answer is in, the next press sends again.
        QVERIFY(sendAndWait(*recovery, {"gus", "Third3", "g@example.org"}).sent());
        // The second request was answered at once, because releaseHeld also ended the holding.
        QCOMPARE(server.requests().size(), 2);
    }

    // Closing the program while a request is under way drops it without a report or a crash.
    void destroyedWhileBusyStaysQuiet() {
        HttpsTestServer server(m_trusted);
        server.setHolding(true);
        QVERIFY(server.listen());
        auto recovery = sender(server.hostSetting());
        QSignalSpy spy(recovery.get(), &RecoverySender::finished);
        QCOMPARE(recovery->send({"ida", "Gone1", "i@example.org"}), RecoverySender::Start::Started);
        // The request must be under way before the sender goes, or the test would only cover one
        // that had not yet left.
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, Patience);

        // Destroys the sender while its answer is outstanding. The spy is a separate object, so
        // its count can still be read afterwards.
        recovery.reset();
        server.releaseHeld();
        // Gives late events a chance to be delivered, so that a report sent after destruction
        // would be counted.
        QCoreApplication::processEvents();

        QCOMPARE(spy.count(), 0);
    }

    void hostSetting_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        // QUrl gives port -1 when the address names none.
        QTest::newRow("host") << "recovery.example.org" << true << "recovery.example.org" << -1;
        QTest::newRow("host:port")
            << "recovery.example.org:8443" << true << "recovery.example.org" << 8443;
        QTest::newRow("blanks around") << "  example.org " << true << "example.org" << -1;
        // The brackets keep the colons of the address apart from the one before the port; host()
        // returns it without them.
        QTest::newRow("IPv6 literal") << "[::1]:8443" << true << "::1" << 8443;
        // For the invalid rows from here on, host and port are fillers: the test stops before
        // comparing them.
        QTest::newRow("empty") << "" << false << "" << 0;
        // The setting may name a host and port only. A path, user, query or fragment would change
        // the address that is built, so each one is refused.
        QTest::newRow("path") << "example.org/other" << false << "" << 0;
        QTest::newRow("user") << "someone@example.org" << false << "" << 0;
        QTest::newRow("query") << "example.org?x1=a" << false << "" << 0;
        QTest::newRow("fragment") << "example.org#top" << false << "" << 0;
        QTest::newRow("bad port") << "example.org:http" << false << "" << 0;
        // Ports end at 65535, so this one is a number but still out of range.
        QTest::newRow("port too big") << "example.org:70000" << false << "" << 0;
    }
    void hostSetting() {
        QFETCH(QString, setting);
        QFETCH(bool, valid);
        QFETCH(QString, host);
        QFETCH(int, port);

        const auto url = RecoveryAddress::build(setting, {"u", "p", "e"});

        QCOMPARE(url.has_value(), valid);
        // There is no URL to look into when the setting was refused, so the checks below must not
        // run.
        if (!valid)
            return;
        QCOMPARE(url->scheme(), QStringLiteral("https"));
        QCOMPARE(url->host(), host);
        QCOMPARE(url->port(), port);
        QCOMPARE(url->path(), QStringLiteral("/quillmark/DLSupport.asp"));
        // Checks the order of the fields as well as their names, x1 for the user, x2 for the
        // password and x3 for the e-mail.
        QCOMPARE(url->query(QUrl::FullyEncoded), QStringLiteral("x1=u&x2=p&x3=e"));
    }

    void invalidHostSettingIsReportedAfterSend() {
        HttpsRecoverySender recovery(QStringLiteral("example.org/elsewhere"));
        QSignalSpy spy(&recovery, &RecoverySender::finished);

        // Even a setting that cannot work counts as started; the caller learns of the failure
        // through finished(), as with other failures.
        QCOMPARE(recovery.send({"hal", "Pw1", "h@example.org"}), RecoverySender::Start::Started);
        // The report must not come from inside send, so a caller can finish its own work first.
        // Until it comes, the sender counts as busy.
        QCOMPARE(spy.count(), 0);
        QVERIFY(recovery.isBusy());
        QVERIFY(spy.wait(Patience));

        QCOMPARE(spy.count(), 1);
        QCOMPARE(resultOf(spy).outcome, Outcome::InvalidHost);
        // The reason quotes the setting, so the user can see what has to be corrected.
        QVERIFY(resultOf(spy).reason.contains(QLatin1String("example.org/elsewhere")));
        QVERIFY(!recovery.isBusy());
    }
};

// Runs the tests under a QCoreApplication, which supplies the event loop for the waits without
// needing a display.
QTEST_GUILESS_MAIN(TestRecovery)
#include "tst_recovery.moc"
