// Run with QT_SCALE_FACTOR set (1.5 and 2): the window's pictures must be drawn in device
// pixels, as sharp as the text, not drawn small and stretched.
#include "support/TestApp.h"

#include "ui/widgets/Picture.h"
#include "ui/widgets/PictureIconEngine.h"
#include "ui/window/Form4.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

// Sizes here come in two units: widgets and icon sizes are in logical pixels, pixmaps in device
// pixels. A sharp picture has the logical size times the scale and carries that scale as its
// ratio.
class TestHighDpi : public QObject {
    Q_OBJECT

    qreal scale = 1.0;

  private slots:
    // Qt Test runs this first and skips the other tests if it fails. At a scale of 1 both units
    // are equal, and a stretched picture would pass unnoticed.
    void initTestCase() {
        scale = qApp->devicePixelRatio();
        QVERIFY2(scale > 1.0, "run this test with QT_SCALE_FACTOR above 1");
    }

    void picturesAreDrawnInDevicePixels() {
        TestApp test;
        Form4& form = test.start();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        int shown = 0;
        for (Picture* picture : form.findChildren<Picture*>()) {
            if (!picture->isVisible())
                continue;
            // Hidden pictures are passed over, so the count guards against a loop that checked
            // nothing.
            ++shown;
            const QPixmap pixmap = picture->pixmap();
            QCOMPARE(pixmap.devicePixelRatio(), scale);
            QCOMPARE(pixmap.size(), picture->size() * scale);
        }
        QVERIFY(shown >= 3);
    }

    void picturesFollowAResize() {
        TestApp test;
        Form4& form = test.start();
        auto* logo = form.findChild<Picture*>("Image1");
        QVERIFY(logo);
        logo->resize(50, 30);
        // At a scale of 1.5 this asks for 75 by 45 device pixels, at 2 for 100 by 60. A pixmap
        // kept from before the resize would fail.
        QCOMPARE(logo->pixmap().size(), QSize(50, 30) * scale);
        QCOMPARE(logo->pixmap().devicePixelRatio(), scale);
    }

    void sectionButtonIconsAreDrawnInDevicePixels_data() {
        QTest::addColumn<QString>("button");
        for (const char* name :
             {"Command1", "Command2", "Command3", "Command4", "Command7", "Command5"})
            QTest::newRow(name) << name;
    }
    void sectionButtonIconsAreDrawnInDevicePixels() {
        QFETCH(QString, button);
        TestApp test;
        Form4& form = test.startLoggedIn();
        auto* command = form.findChild<QPushButton*>(button);
        QVERIFY(command);
        QVERIFY(!command->icon().isNull());
        const QSize logical = command->iconSize();
        // With the ratio given, QIcon is asked for the logical size at that scale rather than for
        // a plain pixmap of that size.
        const QPixmap pixmap = command->icon().pixmap(logical, scale);
        QCOMPARE(pixmap.size(), logical * scale);
        QCOMPARE(pixmap.devicePixelRatio(), scale);
        // The picture really is there, not an empty pixmap of the right size.
        const QImage image = pixmap.toImage();
        // Alpha 255 is fully opaque, so the picture must cover the centre of its icon.
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2).alpha(), 255);
    }

    void disabledIconsStayPictures() {
        const QIcon icon = PictureIconEngine::icon(QStringLiteral("phones"));
        const QImage normal = icon.pixmap(QSize(48, 48), scale).toImage();
        const QImage disabled = icon.pixmap(QSize(48, 48), scale, QIcon::Disabled).toImage();
        QCOMPARE(disabled.size(), normal.size());
        // The disabled icon must differ from the normal one, yet keep its size and the opacity at
        // its centre: an unchanged picture fails, and so does one faded out there.
        QVERIFY(disabled != normal);
        QCOMPARE(disabled.pixelColor(disabled.width() / 2, disabled.height() / 2).alpha(),
                 normal.pixelColor(normal.width() / 2, normal.height() / 2).alpha());
    }
};

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
