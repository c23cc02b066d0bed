/*
 * Creates the basic widgets with their geometry already set. The parent owns each widget through
 * Qt's object tree, so callers keep plain pointers and must not delete them while the parent does
 * so. Labels get no object name, so they cannot be looked up by one.
 */
#include "Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QPushButton* Controls::button(const QString& name, const QString& caption, const QRect& geometry,
                              QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

QLineEdit* Controls::lineEdit(const QString& name, const QRect& geometry, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    return edit;
}

QLabel* Controls::label(const QString& text, const QRect& geometry, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}
