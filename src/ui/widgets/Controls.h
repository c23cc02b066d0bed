#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The window's controls as the handlers and tests know them: named, placed in pixels.
namespace Controls {

QPushButton* button(const QString& name, const QString& caption, const QRect& geometry,
                    QWidget* parent);
// A button whose caption is wider than its place grows, to the right where its parent has room
// and else to the left, so that the caption keeps a margin on each side.
void keepCaptionMargin(QPushButton* button);
QLineEdit* lineEdit(const QString& name, const QRect& geometry, QWidget* parent);
QLabel* label(const QString& text, const QRect& geometry, QWidget* parent);
// A label that shows a value, named so the handlers can find it.
QLabel* namedLabel(const QString& name, const QRect& geometry, QWidget* parent);

// Line breaks and tabs typed or pasted into a one-line box become spaces (every box that
// lineEdit() makes does this already).
void keepOnOneLine(QLineEdit* box);
// A text box that shows every character as "*".
void maskWithAsterisks(QLineEdit* box);
// Empties a box that held a secret (a typed password) and overwrites the characters it held.
void wipe(QLineEdit* box);
// Empties a box, a text box or a label, overwriting the characters it held where no other copy
// shares them; a text box forgets its undo steps too.
void wipe(QWidget* control);

// After a message about a box: the keyboard goes to the box, its text selected to be typed over,
// or only the first place of the mark where the message names one (a character it cannot hold).
void focusToCorrect(QWidget* box, const QString& mark = {});

// The named control below the parent. A name that matches no control is a fault of the
// program: it is logged as critical (tests stop on it) and gives nullptr.
QWidget* find(const QWidget& parent, const QString& name);

// The text of a text box, multi-line box or label, and setting or emptying it.
QString text(const QWidget* control);
void setText(QWidget* control, const QString& text);
void empty(const QWidget& parent, const QStringList& names);

} // namespace Controls
