#include "ui/window/KeyActions.h"

#include "ui/window/Accessibility.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

bool isEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// The modifiers that matter here; the keypad's own flag does not.
Qt::KeyboardModifiers held(const QKeyEvent& key) {
    return key.modifiers() & ~Qt::KeypadModifier;
}

bool isMultiLine(const QObject* object) {
    return qobject_cast<const QPlainTextEdit*>(object) || qobject_cast<const QTextEdit*>(object);
}

// A box of several lines that the user types in, which keeps Enter for its line breaks.
bool takesLineBreaks(const QWidget* box) {
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(box))
        return !rich->isReadOnly();
    return false;
}

} // namespace

KeyActions::KeyActions(QWidget* frame) : QObject(frame), frame_(frame) {
    setObjectName(QStringLiteral("keyActions"));
    frame->installEventFilter(this);
    // A multi-line box keeps Enter for its line breaks; Ctrl+Enter is seen before it.
    for (QWidget* child : frame->findChildren<QWidget*>()) {
        if (isMultiLine(child))
            child->installEventFilter(this);
        multiLine_ = multiLine_ || takesLineBreaks(child);
    }
}

KeyActions& KeyActions::of(QWidget* frame) {
    auto* existing = frame->findChild<KeyActions*>(QString(), Qt::FindDirectChildrenOnly);
    return existing ? *existing : *new KeyActions(frame);
}

// Where the frame has a box of several lines, Enter there starts a new line; Ctrl+Enter
// saves from every box.
void KeyActions::onEnter(QWidget* frame, QAbstractButton* button) {
    KeyActions& keys = of(frame);
    keys.enter_ = button;
    nameKey(button, keys.multiLine_ ? QStringLiteral("Enter; Ctrl+Enter in a box of several lines")
                                    : QStringLiteral("Enter"));
}

void KeyActions::onEscape(QWidget* frame, QAbstractButton* button) {
    of(frame).escape_ = button;
    nameKey(button, QStringLiteral("Esc"));
}

void KeyActions::nameKey(QAbstractButton* button, const QString& keys) {
    if (button && button->toolTip().isEmpty())
        button->setToolTip(
            QStringLiteral("%1 (%2)").arg(Accessibility::plainCaption(button->text()), keys));
}

void KeyActions::onEscape(QWidget* frame, std::function<void()> cancel) {
    of(frame).cancel_ = std::move(cancel);
}

void KeyActions::prepare(QWidget& window) {
    for (QPlainTextEdit* box : window.findChildren<QPlainTextEdit*>())
        box->setTabChangesFocus(true);
    for (QTextEdit* box : window.findChildren<QTextEdit*>())
        box->setTabChangesFocus(true);
    for (QPushButton* button : window.findChildren<QPushButton*>())
        button->setAutoDefault(true);
}

bool KeyActions::press(QAbstractButton* button) const {
    if (!button || !button->isVisibleTo(frame_) || !button->isEnabled() || frame_->isHidden())
        return false;
    button->click();
    return true;
}

// The frame sees a key only when the control with the focus did not use it: a button takes its
// own Enter and a multi-line box its Enter, while Escape is left to the frame by both.
bool KeyActions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (watched != frame_)
        return isEnter(key) && held(key) == Qt::ControlModifier && press(enter_);
    if (isEnter(key) && (held(key) == Qt::NoModifier || held(key) == Qt::ControlModifier))
        return press(enter_);
    if (key.key() == Qt::Key_Escape && held(key) == Qt::NoModifier) {
        if (cancel_ && !frame_->isHidden()) {
            cancel_();
            return true;
        }
        return press(escape_);
    }
    return QObject::eventFilter(watched, event);
}
