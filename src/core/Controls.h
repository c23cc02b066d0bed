#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The window's controls as the handlers and tests know them: named, placed in pixels.
namespace Controls {

QPushButton* button(const QString& name, const QString& caption, const QRect& geometry,
                    QWidget* parent);
QLineEdit* lineEdit(const QString& name, const QRect& geometry, QWidget* parent);
QLabel* label(const QString& text, const QRect& geometry, QWidget* parent);

} // namespace Controls
