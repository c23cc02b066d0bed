#include "ui/widgets/Colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

QColor Colors::buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}

QColor Colors::highlightText() {
    return QApplication::palette().color(QPalette::HighlightedText);
}

void Colors::setBackColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Button, color);
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

QColor Colors::backColor(const QWidget* widget) {
    return widget->palette().color(QPalette::Button);
}

void Colors::setForeColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}
