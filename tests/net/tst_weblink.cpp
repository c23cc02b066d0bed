/*
 * Feeds WebAddress::open typed addresses and checks which ones reach the opener. A recording
 * UrlOpener takes the place of a real one, so no browser starts. Each data row pairs an input with
 * the URL expected to be handed on, and the one test body checks both the return value and the
 * recorded list.
 */
#include "net/WebAddress.h"

#include <QTest>

namespace {

class RecordingOpener : public UrlOpener {
  public:
    QList<QUrl> opened;
    void openUrl(const QUrl& url) override { opened.append(url); }
};

} // namespace

class TestWebLink : public QObject {
    Q_OBJECT

  private slots:
    void opensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened"); // empty: nothing handed on
        QTest::newRow("https") << "https://www.example.com/"
                               << "https://www.example.com/";
        QTest::newRow("http with path") << "http://example.com/help?x=1"
                                        << "http://example.com/help?x=1";
        // With no scheme given, https is put in front and no slash is added at the end.
        QTest::newRow("bare host") << "www.example.com"
                                   << "https://www.example.com";
        QTest::newRow("blanks around") << "  https://example.com  "
                                       << "https://example.com";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("local file") << "file:///etc/passwd"
                                    << "";
        QTest::newRow("program path") << "/usr/bin/xterm"
                                      << "";
        QTest::newRow("script") << "javascript:alert(1)"
                                << "";
        QTest::newRow("mail") << "mailto:someone@example.com"
                              << "";
        QTest::newRow("other scheme") << "ftp://example.com/"
                                      << "";
        QTest::newRow("user info") << "https://user:pw@example.com/"
                                   << "";
    }
    void opensOnlyWebAddresses() {
        QFETCH(QString, address);
        QFETCH(QString, opened);
        RecordingOpener opener;

        const bool handedOn = WebAddress::open(opener, address);

        // The expected result follows from the column: an empty one means that open must return
        // false.
        QCOMPARE(handedOn, !opened.isEmpty());
        // Comparing the whole list also catches a URL handed on twice, or one handed on although
        // open returned false.
        QCOMPARE(opener.opened, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
    }
};

QTEST_GUILESS_MAIN(TestWebLink)
#include "tst_weblink.moc"
