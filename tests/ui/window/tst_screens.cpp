// Run on a 1366x768 screen (the offscreen platform's configfile) at 1x, 1.5x and 2x
// (QT_SCALE_FACTOR): every window fits the screen's free area, every control can be brought
// into view, and captions keep their margins.
#include "support/TestApp.h"
#include "support/Ui.h"
#include "ui/window/Screens.h"

#include "data/books/Settings.h"
#include "ui/window/Form4.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace {

// What a user reads or uses; frames and the window's own parts are only their containers.
bool isControl(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget);
}

QString rectText(const QRect& rect) {
    return QStringLiteral("%1x%2 at %3,%4")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

QRect onScreen(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

QByteArray named(const QString& screen, const QWidget* control) {
    return (screen + QStringLiteral(": ") + control->objectName()).toUtf8();
}

QList<QWidget*> shownControls(const QWidget& window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->isVisible() && isControl(widget))
            controls << widget;
    }
    return controls;
}

} // namespace

class TestScreens : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        const qreal scale = qApp->devicePixelRatio();
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size() * scale;
        QVERIFY(qAbs(screen.width() - 1366) <= scale && qAbs(screen.height() - 768) <= scale);
    }

    void everyControlCanBeSeen_data() {
        QTest::addColumn<QString>("screen");
        for (const QString& name : Screens::names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyControlCanBeSeen() {
        QFETCH(QString, screen);
        TestApp test;
        QWidget& window = Screens::open(test, screen);
        const QRect area = window.screen()->availableGeometry();
        QVERIFY2(area.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1: %2 in %3")
                                .arg(screen, rectText(window.frameGeometry()), rectText(area))));
        auto* scroller = window.findChild<QScrollArea*>(QStringLiteral("Form4Scroller"));
        const QList<QWidget*> controls = shownControls(window);
        QVERIFY(controls.size() >= 3);
        for (QWidget* control : controls) {
            if (scroller && scroller->widget()->isAncestorOf(control)) {
                // As the keyboard's focus brings it.
                control->setFocus();
                if (!control->hasFocus()) {
                    const QRect place(control->mapTo(scroller->widget(), QPoint(0, 0)),
                                      control->size());
                    scroller->ensureVisible(place.center().x(), place.center().y(),
                                            place.width() / 2 + 1, place.height() / 2 + 1);
                }
                const QRect view(scroller->viewport()->mapToGlobal(QPoint(0, 0)),
                                 scroller->viewport()->size());
                if (control->width() <= view.width() && control->height() <= view.height())
                    QVERIFY2(view.contains(onScreen(control)),
                             named(screen, control) + ' ' + rectText(onScreen(control)).toUtf8() +
                                 " in " + rectText(view).toUtf8());
            }
            QVERIFY2(area.contains(onScreen(control).intersected(onScreen(&window))),
                     named(screen, control));
        }
    }

    // The focus brings the frame around its box into view with it, where the window has room
    // for the frame: the login's caption and boxes after the lock, the whole book with its
    // list beside the editor.
    void focusBringsItsFrame_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("frame");
        QTest::newRow("login") << "login"
                               << "txtLoginName"
                               << "frameLogin";
        QTest::newRow("passwords editor") << "passwords editor"
                                          << "txtPassword"
                                          << "framePasswordMain";
        QTest::newRow("security") << "security"
                                  << "Text2"
                                  << "frameManage";
    }
    void focusBringsItsFrame() {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        QFETCH(QString, frame);
        TestApp test;
        QWidget& window = Screens::open(test, screen);
        auto* scroller = window.findChild<QScrollArea*>(QStringLiteral("Form4Scroller"));
        QVERIFY(scroller);
        // From the far corner, where the last focus may have left the view.
        scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
        scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
        auto* around = Ui::find(window, qPrintable(frame));
        QWidget* focused = Ui::find(window, qPrintable(box));
        focused->clearFocus(); // the login starts on its box already
        focused->setFocus();
        const QRect view(scroller->viewport()->mapToGlobal(QPoint(0, 0)),
                         scroller->viewport()->size());
        QVERIFY2(view.contains(onScreen(around)),
                 qPrintable(rectText(onScreen(around)) + QStringLiteral(" in ") + rectText(view)));
    }

    // A caption never touches its button's edges, and a caption's arrow never touches the box
    // it points at.
    void captionsKeepTheirMargins_data() { everyControlCanBeSeen_data(); }
    void captionsKeepTheirMargins() {
        QFETCH(QString, screen);
        TestApp test;
        QWidget& window = Screens::open(test, screen);
        for (QWidget* control : shownControls(window)) {
            if (auto* button = qobject_cast<QPushButton*>(control);
                button && !button->text().isEmpty()) {
                const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin) +
                                   button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
                const int caption = button->fontMetrics().horizontalAdvance(button->text());
                QVERIFY2(caption + 2 * margin <= button->width(), named(screen, button));
            }
            auto* label = qobject_cast<QLabel*>(control);
            if (!label || !label->buddy() || label->buddy()->x() <= label->x() ||
                label->buddy()->parentWidget() != label->parentWidget())
                continue;
            const int textEnd = label->x() + label->sizeHint().width();
            QVERIFY2(textEnd + 4 <= label->buddy()->x(), named(screen, label->buddy()));
        }
    }

    // The window can be made smaller and put elsewhere, and the next run opens it there. Before
    // a window is shown its frame is not known, so its place is kept to within a title bar.
    void windowKeepsItsSizeAndPlace() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        QVERIFY(Ui::bringUp(form));
        const QRect area = form.screen()->availableGeometry();
        form.resize(400, 250);
        form.move(area.topLeft() + QPoint(150, 80));
        QTRY_COMPARE(form.pos(), area.topLeft() + QPoint(150, 80));
        const QRect placed = form.geometry();
        Ui::click(form, "Command8");
        QVERIFY(test.exitCode);

        test.app.window.reset();
        test.app.dbConnection.close();
        test.exitCode.reset();
        test.app.settings = Settings::load(test.app.settingsFilePath());
        Form4& again = test.start();
        QVERIFY(Ui::bringUp(again));
        QCOMPARE(again.size(), placed.size());
        const QPoint moved = again.pos() - placed.topLeft();
        QVERIFY2(
            qAbs(moved.x()) <= 24 && qAbs(moved.y()) <= 24,
            qPrintable(rectText(again.geometry()) + QStringLiteral(" for ") + rectText(placed)));
    }
};

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
