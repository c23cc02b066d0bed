/*
 * Tests how the connection verdict is reached, using made-up reachability values and interface
 * lists, so the machine's real network plays no part. verdictOf turns a reachability into yes, no
 * or no answer, hasUsableInterface judges a list of interfaces, and the probe joins the two
 * through the functions given to its constructor. Qt Test runs each test once per row of the _data
 * slot that shares its name.
 */
#include "net/SystemConnectionProbe.h"

#include <QTest>

using Reachability = QNetworkInformation::Reachability;
using Flags = QNetworkInterface::InterfaceFlags;
using Interfaces = QList<InterfaceFacts>;

namespace {

// Both flags are needed for an interface to count; two rows below set one without the other and
// expect false.
const Flags UpRunning = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;

InterfaceFacts lan(const char* address, Flags flags = UpRunning) {
    return {QStringLiteral("eth0"), flags, {QHostAddress(QString::fromLatin1(address))}};
}

// Up, running and with addresses, so it must be ruled out for being loopback and not for lacking
// something.
InterfaceFacts loopback() {
    return {QStringLiteral("lo"),
            UpRunning | QNetworkInterface::IsLoopBack,
            {QHostAddress::LocalHost, QHostAddress::LocalHostIPv6}};
}

} // namespace

class TestConnection : public QObject {
    Q_OBJECT

  private slots:
    void reachabilityVerdict_data() {
        QTest::addColumn<Reachability>("reachability");
        QTest::addColumn<int>("verdict"); // -1: the interfaces decide
        QTest::newRow("online") << Reachability::Online << 1;
        QTest::newRow("site") << Reachability::Site << 1;
        QTest::newRow("local") << Reachability::Local << 0;
        QTest::newRow("disconnected") << Reachability::Disconnected << 0;
        QTest::newRow("unknown") << Reachability::Unknown << -1;
    }
    void reachabilityVerdict() {
        QFETCH(Reachability, reachability);
        QFETCH(int, verdict);

        const auto result = SystemConnectionProbe::verdictOf(reachability);

        // Folds the optional into one number: empty is -1, false is 0 and true is 1, so an empty
        // result cannot pass for false.
        QCOMPARE(result.has_value() ? int(*result) : -1, verdict);
    }

    void interfaceFallback_data() {
        QTest::addColumn<Interfaces>("interfaces");
        QTest::addColumn<bool>("connected");
        QTest::newRow("none") << Interfaces{} << false;
        QTest::newRow("loopback only") << Interfaces{loopback()} << false;
        QTest::newRow("private IPv4") << Interfaces{loopback(), lan("192.168.1.20")} << true;
        QTest::newRow("global IPv6") << Interfaces{lan("2001:db8::7")} << true;
        QTest::newRow("up, not running")
            << Interfaces{lan("192.168.1.20", QNetworkInterface::IsUp)} << false;
        QTest::newRow("running, not up")
            << Interfaces{lan("192.168.1.20", QNetworkInterface::IsRunning)} << false;
        QTest::newRow("IPv6 link-local only") << Interfaces{lan("fe80::1")} << false;
        QTest::newRow("IPv4 link-local only") << Interfaces{lan("169.254.3.4")} << false;
        QTest::newRow("no address") << Interfaces{{QStringLiteral("eth0"), UpRunning, {}}} << false;
        // The address is an ordinary one, so the flag alone has to rule this interface out.
        QTest::newRow("loopback flag with address")
            << Interfaces{lan("10.0.0.2", UpRunning | QNetworkInterface::IsLoopBack)} << false;
        // One usable address is enough, even when it is listed after a link-local one.
        QTest::newRow("link-local beside global")
            << Interfaces{{QStringLiteral("wlan0"),
                           UpRunning,
                           {QHostAddress(QStringLiteral("fe80::2")),
                            QHostAddress(QStringLiteral("10.1.2.3"))}}}
            << true;
        // The first interface has no flags set; the check must go on to the second.
        QTest::newRow("down one, usable other")
            << Interfaces{lan("10.0.0.2", {}), lan("172.16.0.9")} << true;
    }
    void interfaceFallback() {
        QFETCH(Interfaces, interfaces);
        QFETCH(bool, connected);

        QCOMPARE(InterfaceCheck::hasUsableInterface(interfaces), connected);
    }

    // The system's report decides when it can; only an unknown reachability asks the interfaces.
    void probeAsksInterfacesOnlyWhenReachabilityIsUnknown_data() {
        QTest::addColumn<Reachability>("reachability");
        QTest::addColumn<Interfaces>("interfaces");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("interfacesAsked");
        const Interfaces usable{lan("192.168.0.5")};
        // Here and in the next row the interfaces contradict the reachability, so a probe that
        // went by the wrong source would give the opposite answer.
        QTest::newRow("online, no interface")
            << Reachability::Online << Interfaces{} << true << false;
        QTest::newRow("disconnected, usable interface")
            << Reachability::Disconnected << usable << false << false;
        QTest::newRow("unknown, usable interface")
            << Reachability::Unknown << usable << true << true;
        QTest::newRow("unknown, loopback only")
            << Reachability::Unknown << Interfaces{loopback()} << false << true;
    }
    void probeAsksInterfacesOnlyWhenReachabilityIsUnknown() {
        QFETCH(Reachability, reachability);
        QFETCH(Interfaces, interfaces);
        QFETCH(bool, connected);
        QFETCH(bool, interfacesAsked);
        bool asked = false;
        // The second function captures by reference, so that its call shows in the local asked.
        SystemConnectionProbe probe([=] { return reachability; },
                                    [&] {
                                        asked = true;
                                        return interfaces;
                                    });

        QCOMPARE(probe.isConnected(), connected);
        QCOMPARE(asked, interfacesAsked);
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
