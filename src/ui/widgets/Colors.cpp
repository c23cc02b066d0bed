/*
 * Sets control colours while keeping text readable. setBackColor and setForeColor record the
 * requested colour on the widget, and apply then rebuilds its palette from what is recorded, so
 * either may be called first or repeated. Captions take a separate path, through a style sheet.
 */
#include "ui/widgets/Colors.h"

#include <QApplication>
#include <QGroupBox>
#include <QPalette>
#include <QVariant>
#include <QWidget>
#include <array>
#include <cmath>
#include <utility>

namespace {

// These properties hold the colours as requested, before any adjustment; an invalid value means
// none was set.
const char* const BackProperty = "cofferlyBackColor";
const char* const ForeProperty = "cofferlyForeColor";

// Each text role and the role it is painted on.
constexpr std::array<std::pair<QPalette::ColorRole, QPalette::ColorRole>, 3> TextOnBack = {{
    {QPalette::WindowText, QPalette::Window},
    {QPalette::Text, QPalette::Base},
    {QPalette::ButtonText, QPalette::Button},
}};

// Turns an sRGB channel from 0 to 1 into linear light, so 0.5 becomes about 0.21.
double channel(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color) {
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

QColor blend(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(float(mix(from.redF(), to.redF())),
                            float(mix(from.greenF(), to.greenF())),
                            float(mix(from.blueF(), to.blueF())));
}

// The background and text colours set on the control, each computed again against the colours
// the control takes from its parent.
void apply(QWidget* widget) {
    // Default text colours come from the parent, because the widget's own palette may already hold
    // text adjusted for an earlier background.
    const QPalette inherited =
        widget->parentWidget() ? widget->parentWidget()->palette() : QApplication::palette(widget);
    QPalette palette = widget->palette();
    const QVariant back = widget->property(BackProperty);
    if (back.isValid()) {
        for (const auto& [text, role] : TextOnBack)
            palette.setColor(role, back.value<QColor>());
    }
    const QVariant fore = widget->property(ForeProperty);
    for (const auto& [text, role] : TextOnBack) {
        const QColor wanted = fore.isValid() ? fore.value<QColor>() : inherited.color(text);
        palette.setColor(text, Colors::readable(wanted, palette.color(role)));
    }
    widget->setPalette(palette);
}

} // namespace

QColor Colors::buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}

QColor Colors::highlightText() {
    return QApplication::palette().color(QPalette::HighlightedText);
}

double Colors::contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Colors::readable(const QColor& wanted, const QColor& background) {
    // Near 0.18 black and white contrast about equally. The one chosen reaches at least 1.05 /
    // 0.23, about 4.56, so the target itself always passes.
    const QColor target = luminance(background) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    constexpr int Steps = 20;
    // Step 0 tries the wanted colour unchanged. Pure red on white gives 4.0, the first step 4.39
    // and the second, red at 90%, 4.83, which is returned.
    for (int step = 0; step <= Steps; ++step) {
        const QColor tried = blend(wanted, target, double(step) / Steps);
        if (contrast(tried, background) >= ReadableContrast)
            return tried;
    }
    return target;
}

void Colors::setBackColor(QWidget* widget, const QColor& color) {
    widget->setProperty(BackProperty, color);
    apply(widget);
}

QColor Colors::backColor(const QWidget* widget) {
    // Button serves as well as the other roles, since apply gives all three the same background.
    return widget->palette().color(QPalette::Button);
}

void Colors::setForeColor(QWidget* widget, const QColor& color) {
    widget->setProperty(ForeProperty, color);
    apply(widget);
}

void Colors::setCaptionColor(QGroupBox* frame, const QColor& color) {
    // The colour is fixed at this call; if the frame's background changes later, it must be called
    // again.
    const QColor shown = readable(color, frame->palette().color(QPalette::Window));
    frame->setStyleSheet(QStringLiteral("QGroupBox#%1::title { color: %2; }")
                             .arg(frame->objectName(), shown.name()));
}
