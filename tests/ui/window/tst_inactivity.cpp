#include "support/TestApp.h"
#include "support/Ui.h"
#include "ui/window/Screens.h"

#include "ui/books/Form3.h"
#include "ui/start/LoginFrame.h"
#include "ui/start/SplashFrame.h"
#include "ui/widgets/DialogPreviewPresenter.h"
#include "ui/widgets/PasswordGeneratorDialog.h"
#include "ui/window/Form4.h"

#include <QCheckBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

namespace {

const QString Locked = QStringLiteral("    System Locked");

// Where the user works, and one input there.
using Input = std::function<void(Form4&)>;

// The password generator opened from the passwords book's editor.
PasswordGeneratorDialog& openGenerator(Form4& form) {
    Ui::click(form, "Command1");
    Ui::click(form, "cmdAddPassword");
    Ui::click(form, "cmdGeneratePassword");
    auto* dialog = form.findChild<PasswordGeneratorDialog*>();
    if (!dialog || !dialog->isVisible())
        qFatal("the generator did not open");
    return *dialog;
}

// The envelope of the only address, in a real preview window.
void openPreview(Form4& form) {
    Ui::click(form, "Command4");
    Ui::clickRow(form, "List4", 0);
    Ui::click(form, "cmdPrintEnvelope");
}

QPrintPreviewDialog& shownPreview() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(window);
            preview && preview->isVisible())
            return *preview;
    }
    qFatal("no preview is shown");
}

// A mouse movement as the window system delivers it: to the window under the pointer, with no
// button held.
void moveOver(QWidget& window) {
    QTest::mouseMove(window.windowHandle(), QPoint(40, 40));
    QTest::mouseMove(window.windowHandle(), QPoint(60, 50));
}

void wheelOver(QWidget* widget) {
    const QPointF at(10, 10);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

} // namespace

// The lock comes 65 seconds after the last input in any window of the program, whatever the
// input and wherever it goes; without input it comes, and once it has come only a login starts
// the count again.
class TestInactivity : public QObject {
    Q_OBJECT

  private slots:
    void everyInputRestartsTheCount_data() {
        QTest::addColumn<Input>("reach");
        QTest::addColumn<Input>("input");
        const Input nothing = [](Form4&) {};
        const auto generator = [](Form4& form) -> PasswordGeneratorDialog& {
            return *form.findChild<PasswordGeneratorDialog*>();
        };
        const Input inGenerator = [](Form4& form) { openGenerator(form); };
        QTest::newRow("arrow key in the generator")
            << inGenerator
            << Input([=](Form4& form) { QTest::keyClick(generator(form).spnLength, Qt::Key_Up); });
        QTest::newRow("Space on a tick box of the generator")
            << inGenerator << Input([=](Form4& form) {
                   QTest::keyClick(generator(form).chkSymbols, Qt::Key_Space);
               });
        QTest::newRow("click on New in the generator")
            << inGenerator
            << Input([=](Form4& form) { Ui::click(generator(form).cmdNewProposal); });
        QTest::newRow("mouse movement over the generator")
            << inGenerator << Input([=](Form4& form) { moveOver(generator(form)); });
        QTest::newRow("mouse movement over a print preview")
            << Input(openPreview) << Input([](Form4&) { moveOver(shownPreview()); });
        QTest::newRow("key in a print preview")
            << Input(openPreview)
            << Input([](Form4&) { QTest::keyClick(&shownPreview(), Qt::Key_Tab); });
        QTest::newRow("mouse movement over the main window")
            << nothing << Input([](Form4& form) { moveOver(form); });
        QTest::newRow("wheel over a list")
            << Input([](Form4& form) { Ui::click(form, "Command2"); })
            << Input([](Form4& form) { wheelOver(Ui::find(form, "List2")); });
        QTest::newRow("middle button pastes into a box") << Input([](Form4& form) {
            Ui::click(form, "Command2");
            Ui::click(form, "cmdAddPhone");
        }) << Input([](Form4& form) {
            QTest::mouseClick(Ui::find(form, "txtPhone"), Qt::MiddleButton);
        });
        QTest::newRow("key in the delete question") << Input([](Form4& form) {
            Ui::click(form, "Command2");
            Ui::clickRow(form, "List2", 0);
            Ui::click(form, "cmdDeletePhone");
        }) << Input([](Form4& form) { QTest::keyClick(form.form3.get(), Qt::Key_Tab); });
    }
    void everyInputRestartsTheCount() {
        QFETCH(Input, reach);
        QFETCH(Input, input);
        TestApp test;
        test.app.previewPresenter = std::make_unique<DialogPreviewPresenter>();
        test.previews = nullptr;
        Form4& form = test.startLoggedIn();
        QVERIFY(Ui::bringUp(form));
        Screens::addRecords(form);
        reach(form);
        form.Timer4->stop();

        input(form);

        QVERIFY(form.Timer4->isActive());
        QVERIFY(form.Timer4->remainingTime() > 60000);
        QCOMPARE(form.Timer4->interval(), 65000);
        QVERIFY(test.messages.texts().isEmpty());
    }

    // Painting, the splash animation and the blinking "Add" buttons go on without input: they
    // do not hold the lock off.
    void withoutInputTheLockComes() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        QVERIFY(Ui::bringUp(form));
        QVERIFY(form.Timer2->isActive());
        form.Timer4->start(300); // the 65 seconds, shortened
        QTRY_COMPARE(form.lblSplash->title(), Locked);
        QVERIFY(form.frameLogin->isVisible());
        QVERIFY(!form.Timer4->isActive());
    }

    // Once locked, typing at the login does not start the count: only a login does.
    void aLockedWindowCountsNothingUntilTheLogin() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        QVERIFY(Ui::bringUp(form));
        form.Timer4_Timer();
        Ui::type(form.frameLogin->txtLoginName, QStringLiteral("alice"));
        moveOver(form);
        QVERIFY(!form.Timer4->isActive());
        Ui::type(form.frameLogin->txtLoginPass, QStringLiteral("Secret1"));
        Ui::click(form.frameLogin->cmdLogin);
        QVERIFY(form.Timer4->isActive());
    }
};

QTEST_MAIN(TestInactivity)
#include "tst_inactivity.moc"
