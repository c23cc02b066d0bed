#pragma once

#include <QColor>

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

void setBackColor(QWidget* widget, const QColor& color);
QColor backColor(const QWidget* widget);
void setForeColor(QWidget* widget, const QColor& color);

} // namespace Colors
