// Run on a 1366x768 screen at 1x, 1.5x and 2x: the print preview opens within the screen, Tab
// reaches its buttons, and Ctrl+P prints from it.
#include "support/TestApp.h"
#include "support/Ui.h"
#include "ui/books/AddressFixture.h"

#include "ui/widgets/DialogPreviewPresenter.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// An address's envelope in a real preview window, as the address book shows it, active.
QPrintPreviewDialog* openEnvelope(TestApp& test) {
    // The dialog presenter has to be in place before the click, which is what opens the window;
    // previews is cleared so nothing keeps using a pointer from before the swap.
    test.app.previewPresenter = std::make_unique<DialogPreviewPresenter>();
    test.previews = nullptr;
    AddressTest::Book book(test);
    book.add(AddressTest::Home);
    book.view(0);
    Ui::click(book.form, "cmdPrintEnvelope");
    // The click hands back no window, so the preview is looked up among the top-level ones; this
    // needs the click to return while the preview is still open.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(window);
            preview && preview->isVisible()) {
            preview->activateWindow();
            // The callers send keys and read the focus widget, which need an active window. One
            // that does not become active in time gives nullptr, as a missing one does, and the
            // caller's QVERIFY ends the test.
            return QTest::qWaitForWindowActive(preview) ? preview : nullptr;
        }
    }
    return nullptr;
}

QString caption(const QToolButton* button) {
    // The action's text comes first because a tool button takes its own text from the action's
    // icon text, which can differ.
    return button->defaultAction() ? button->defaultAction()->text() : button->text();
}

} // namespace

class TestPreview : public QObject {
    Q_OBJECT

  private slots:
    void opensWithinTheScreen() {
        TestApp test;
        QPrintPreviewDialog* preview = openEnvelope(test);
        QVERIFY(preview);
        const QRect area = preview->screen()->availableGeometry();
        // The frame geometry counts the title bar and borders too. The minimum size in the message
        // tells whether the layout itself is too large for the screen.
        QVERIFY2(area.contains(preview->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4, at least %5x%6")
                                .arg(preview->frameGeometry().width())
                                .arg(preview->frameGeometry().height())
                                .arg(area.width())
                                .arg(area.height())
                                .arg(preview->minimumSizeHint().width())
                                .arg(preview->minimumSizeHint().height())));
        QCOMPARE(test.messages.texts(), QStringList());
    }

    // Tab goes round every button of the toolbar that can be used, "Print" among them.
    void tabReachesTheButtons() {
        const MessageRecorder messages;
        TestApp test;
        QPrintPreviewDialog* preview = openEnvelope(test);
        QVERIFY(preview);
        QStringList reached;
        // Focus is read afresh for every press because each Tab moves it. Going round more than
        // once only adds duplicates, which the lookups below ignore.
        for (int press = 0; press < 60; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (auto* button = qobject_cast<QToolButton*>(QApplication::focusWidget()))
                reached << caption(button);
        }
        for (QToolButton* button : preview->findChildren<QToolButton*>()) {
            if (button->isVisible() && button->isEnabled())
                QVERIFY2(reached.contains(caption(button)), qPrintable(caption(button)));
        }
        // The loop skips hidden and disabled buttons, so it would pass without "Print"; this line
        // requires it.
        QVERIFY(reached.contains(QStringLiteral("Print")));
    }

    // Ctrl+P asks where to print, as "Print" does, and prints what the preview shows.
    void ctrlPPrints() {
        const QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("envelope.pdf"));
        const MessageRecorder messages;
        TestApp test;
        QPrintPreviewDialog* preview = openEnvelope(test);
        QVERIFY(preview);
        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
        preview->printer()->setOutputFileName(pdf);
        bool asked = false;
        QTimer answer;
        // The print dialog is modal and may hold up the key press below until it closes, so a
        // timer answers from inside its event loop. Ticks every 50 ms do nothing until the dialog
        // is up; the first to find it stops the timer and accepts.
        connect(&answer, &QTimer::timeout, this, [&] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                asked = true;
                answer.stop();
                dialog->accept();
            }
        });
        answer.start(50);
        QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(asked);
        // A missing file has size 0, so this waits for the file to exist and have content; a new
        // QFileInfo on each try avoids a cached size.
        QTRY_VERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(test.messages.texts(), QStringList());
    }
};

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
