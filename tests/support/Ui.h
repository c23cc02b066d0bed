#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>

// Reaching and using the window's controls by name, as a user would.
namespace Ui {

template <typename T = QWidget> T* find(const QWidget& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control named %s", name);
    return control;
}

inline void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void click(const QWidget& window, const char* name) {
    click(find<QAbstractButton>(window, name));
}

// Types key by key; characters beyond ASCII arrive as text, as an input method delivers them.
inline void type(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->clear();
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(box, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void type(const QWidget& window, const char* name, const QString& text) {
    type(find(window, name), text);
}

// Shows the window and makes it the active one, as it is when the user works in it: the keyboard
// focus and the window's shortcuts need that.
inline bool bringUp(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// A key as the keyboard delivers it: to the control with the focus, or to the active window.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

inline bool shown(const QWidget& window, const char* name) {
    return find(window, name)->isVisibleTo(&window);
}

// The lines a list shows, top to bottom (for a hidden id list, the ids).
QStringList lines(const QAbstractItemView* list);
inline QStringList lines(const QWidget& window, const char* name) {
    return lines(find<QAbstractItemView>(window, name));
}
// Clicks a line of a list, as the user does.
void clickRow(QAbstractItemView* list, int row);
inline void clickRow(const QWidget& window, const char* name, int row) {
    clickRow(find<QAbstractItemView>(window, name), row);
}
// The row of the list's current, selected line, or -1.
int selectedRow(const QAbstractItemView* list);
inline int selectedRow(const QWidget& window, const char* name) {
    return selectedRow(find<QAbstractItemView>(window, name));
}

// Opens a drop-down list and clicks the first entry that begins with the text, as the user picks
// it. An entry the list does not hold stops the test.
void choose(const QWidget& window, const char* name, const QString& entry);
// The entries of a drop-down list, top to bottom.
QStringList entries(const QWidget& window, const char* name);

} // namespace Ui
