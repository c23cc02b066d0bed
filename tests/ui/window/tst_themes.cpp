// Every screen stays readable in a light and in a dark theme: the text of every label, box,
// button and frame caption has a contrast of at least 4.5:1 with what it is painted on.
#include "support/TestApp.h"
#include "ui/window/Screens.h"

#include "ui/widgets/Colors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>

namespace {

// Roles not set here keep the application's default colours. The calls without a group set all the
// groups at once, so the grey for disabled text has to come after them or it would be overwritten.
QPalette darkTheme() {
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor dim(127, 127, 127);
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
        dark.setColor(role, window);
    dark.setColor(QPalette::Base, base);
    for (const auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        dark.setColor(role, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, dim);
    return dark;
}

// Leaves out the Inactive group, so the result does not depend on whether the test window has the
// focus.
QPalette::ColorGroup group(const QWidget* widget) {
    return widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
}

// The colour of the widget or ancestor that fills the area behind a widget's text.
QColor paintedBehind(const QWidget* widget) {
    // Starts at the widget itself and climbs. A label that fills nothing, in a frame that fills
    // nothing, ends at the window, which counts as filled even without autoFillBackground.
    for (const QWidget* filler = widget; filler; filler = filler->parentWidget()) {
        if ((filler->autoFillBackground() || filler->isWindow()) &&
            filler->backgroundRole() != QPalette::NoRole)
            return filler->palette().color(group(filler), filler->backgroundRole());
    }
    return QApplication::palette().color(QPalette::Window);
}

// A frame's caption in a colour of its own is set by its style sheet.
QColor captionColor(const QGroupBox* frame) {
    // Matches one exact spelling: single blanks and six lower-case hex digits. "::title { color:
    // #c00000" gives #c00000, while a sheet written differently falls back to the palette and the
    // wrong colour would be measured.
    static const QRegularExpression styled(QStringLiteral("::title \\{ color: (#[0-9a-f]{6})"));
    const QRegularExpressionMatch match = styled.match(frame->styleSheet());
    return match.hasMatch() ? QColor(match.captured(1))
                            : frame->palette().color(group(frame), QPalette::WindowText);
}

// The text serves just to name the widget in a failure message; the contrast is worked out from
// the two colours.
struct Text {
    QString what;
    QColor fore;
    QColor back;
};

// The text a widget shows and the colours it is painted in; nothing for a widget without text.
std::optional<Text> shownText(const QWidget* widget) {
    const QPalette& p = widget->palette();
    const auto g = group(widget);
    // A control that cannot be used need not stand out, but the security panel's read-only
    // boxes show the account to be read.
    static const QStringList shownToRead = {"Text1", "Text2", "Text7"};
    if (!widget->isEnabled() && !shownToRead.contains(widget->objectName()))
        return std::nullopt;
    // A box that hides its input shows dots and not its text, so it is passed over like an empty
    // one.
    if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
        if (box->text().isEmpty() || box->echoMode() != QLineEdit::Normal)
            return std::nullopt;
        return Text{box->text(), p.color(g, QPalette::Text), p.color(g, QPalette::Base)};
    }
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget)) {
        if (text->toPlainText().isEmpty())
            return std::nullopt;
        // The viewport paints the text area, so its palette counts and not that of the surrounding
        // frame.
        const QPalette& view = text->viewport()->palette();
        return Text{text->toPlainText().left(20), view.color(g, QPalette::Text),
                    view.color(g, QPalette::Base)};
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty())
            return std::nullopt;
        return Text{label->text(), p.color(g, QPalette::WindowText), paintedBehind(widget)};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->text().isEmpty())
            return std::nullopt;
        // A push button paints its own face. Other buttons, such as check boxes, draw their text
        // straight on what lies behind them, as a label does.
        if (button->inherits("QPushButton"))
            return Text{button->text(), p.color(g, QPalette::ButtonText),
                        p.color(g, QPalette::Button)};
        return Text{button->text(), p.color(g, QPalette::WindowText), paintedBehind(widget)};
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
        if (frame->title().isEmpty())
            return std::nullopt;
        return Text{frame->title(), captionColor(frame), paintedBehind(widget)};
    }
    return std::nullopt;
}

} // namespace

// Opens each screen once per theme and measures its visible texts. The palette is shared by the
// whole application, so each row sets it and cleanup puts it back.
class TestThemes : public QObject {
    Q_OBJECT

  private slots:
    void everyTextIsReadable_data() {
        QTest::addColumn<QPalette>("theme");
        QTest::addColumn<QString>("screen");
        // The style's standard palette stands for the light theme; cleanup returns to the same
        // one.
        const QPalette light = QApplication::style()->standardPalette();
        for (const QString& screen : Screens::names()) {
            QTest::newRow(qPrintable(QStringLiteral("light ") + screen)) << light << screen;
            QTest::newRow(qPrintable(QStringLiteral("dark ") + screen)) << darkTheme() << screen;
        }
    }
    void everyTextIsReadable() {
        QFETCH(QPalette, theme);
        QFETCH(QString, screen);
        // Set before the application under test is built, so that colours it derives from the
        // palette at start-up come from this theme.
        QApplication::setPalette(theme);
        TestApp test;
        QWidget& window = Screens::open(test, screen);
        int checked = 0;
        for (const QWidget* widget : window.findChildren<QWidget*>()) {
            // A widget inside a hidden frame also counts as invisible, so sections that are not
            // open are left out.
            if (!widget->isVisible())
                continue;
            const std::optional<Text> text = shownText(widget);
            if (!text)
                continue;
            ++checked;
            const double contrast = Colors::contrast(text->fore, text->back);
            // The first five places are filled in one call, the number in a second with two
            // decimals, so a failure ends like "#7f7f7f on #353535 is 3.06:1".
            QVERIFY2(contrast >= Colors::ReadableContrast,
                     qPrintable(QStringLiteral("%1 \"%2\" (%3): %4 on %5 is %6:1")
                                    .arg(widget->objectName(), text->what,
                                         widget->metaObject()->className(), text->fore.name(),
                                         text->back.name())
                                    .arg(contrast, 0, 'f', 2)));
        }
        // Without this a screen that failed to open, and so showed no text, would pass.
        QVERIFY(checked >= 3);
    }

    // Runs after each row, a failed one too, so a dark palette does not reach the next row.
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }
};

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
