#pragma once

#include <QAbstractButton>
#include <QLineEdit>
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

inline bool shown(const QWidget& window, const char* name) {
    return find(window, name)->isVisibleTo(&window);
}

} // namespace Ui
