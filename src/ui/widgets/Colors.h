#pragma once

#include <QColor>

class QGroupBox;
class QWidget;

// The colours the window uses, and a control's background ("BackColor") as the handlers set
// and compare it.
namespace Colors {

QColor buttonFace();
QColor highlightText();
inline const QColor SectionHighlight{128, 255, 255};
inline const QColor BlinkRed{255, 128, 128};
inline const QColor ListBack{0, 0, 64};
inline const QColor ListText{0, 255, 255};
inline const QColor Red{255, 0, 0};
inline const QColor DarkRed{192, 0, 0};
inline const QColor Blue{0, 0, 255};

// Text needs a contrast of at least 4.5 to 1 with what it is painted on to be read easily.
constexpr double ReadableContrast = 4.5;
// The contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double contrast(const QColor& a, const QColor& b);
// The colour as designed where it can be read on the background; otherwise the same hue made
// lighter (on a dark background) or darker until it can.
QColor readable(const QColor& wanted, const QColor& background);

// A control's background and text colours. The text keeps the colour asked for, or the one the
// theme gives, as far as it stays readable on the background: in a dark theme blue text turns
// light blue, and on a light background that a handler sets the theme's light text turns dark.
void setBackColor(QWidget* widget, const QColor& color);
QColor backColor(const QWidget* widget);
void setForeColor(QWidget* widget, const QColor& color);
// The caption of a named frame in a colour of its own, made readable on the frame's background;
// its contents keep the theme's text colour.
void setCaptionColor(QGroupBox* frame, const QColor& color);

} // namespace Colors
