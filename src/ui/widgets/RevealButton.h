#pragma once

#include <QList>
#include <QPushButton>

class QAction;
class QLineEdit;

// The button beside a password box, which shows every character as "*": pressed, it shows the
// password in the clear until it is pressed again or conceal() masks it (the box shows another
// entry, the window locks). Ctrl+H does the same while the box has the focus. A box that
// repeats the password (its confirmation) is shown and masked with it.
class RevealButton : public QPushButton {
    Q_OBJECT
  public:
    RevealButton(const QString& name, QLineEdit* box, const QRect& geometry, QWidget* parent);

    void addRepeat(QLineEdit* box);
    bool revealed() const { return isChecked(); }
    QAction* toggleAction() const { return toggle_; }

  public slots:
    void conceal();

  private:
    void mask(QLineEdit* box);
    void showRevealed(bool revealed);

    QList<QLineEdit*> boxes_;
    QAction* toggle_;
};
