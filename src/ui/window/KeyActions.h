#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QWidget;

// The keys of a screen that has a main action or a way out. Enter in a single-line box of the
// frame, or Ctrl+Enter in a multi-line box (where Enter starts a new line), presses the frame's
// main button; Escape anywhere in the frame presses its Cancel. A key does nothing while its
// button is hidden or disabled, as a click could not reach it then either.
class KeyActions : public QObject {
    Q_OBJECT
  public:
    // Each names its key in the button's tip, unless the button has a tip of its own: "Save
    // (Enter)", with Ctrl+Enter too in a frame with a multi-line box, and "Cancel (Esc)".
    static void onEnter(QWidget* frame, QAbstractButton* button);
    static void onEscape(QWidget* frame, QAbstractButton* button);
    static void nameKey(QAbstractButton* button, const QString& keys);
    // Escape runs the frame's own Cancel, where it has no button for it, while the frame shows.
    static void onEscape(QWidget* frame, std::function<void()> cancel);

    // For the whole window: Tab leaves every multi-line box instead of typing a tab, and Enter
    // presses the button that has the focus, as Space does.
    static void prepare(QWidget& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit KeyActions(QWidget* frame);
    static KeyActions& of(QWidget* frame);
    bool press(QAbstractButton* button) const;

    QWidget* frame_;
    bool multiLine_ = false;
    QPointer<QAbstractButton> enter_;
    QPointer<QAbstractButton> escape_;
    std::function<void()> cancel_;
};
