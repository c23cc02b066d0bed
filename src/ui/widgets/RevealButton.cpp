/*
 * Shows and masks a group of password boxes together. The button's checked state is the only
 * record of whether they are revealed: a click, the shortcut and conceal() all change it, and the
 * toggled signal then brings boxes, caption and tooltip into line.
 */
#include "ui/widgets/RevealButton.h"

#include "ui/widgets/Controls.h"

#include <QAction>
#include <QLineEdit>

RevealButton::RevealButton(const QString& name, QLineEdit* box, const QRect& geometry,
                           QWidget* parent)
    : QPushButton(parent), toggle_(new QAction(this)) {
    setObjectName(name);
    setGeometry(geometry);
    setCheckable(true);
    toggle_->setObjectName(name + QStringLiteral("Key"));
    toggle_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    toggle_->setShortcutContext(Qt::WidgetShortcut);
    connect(toggle_, &QAction::triggered, this, &QPushButton::toggle);
    connect(this, &QPushButton::toggled, this, &RevealButton::showRevealed);
    addRepeat(box);
    // A new button is unchecked already and sends no signal, so its first caption and tooltip are
    // set directly.
    showRevealed(false);
}

void RevealButton::addRepeat(QLineEdit* box) {
    boxes_ << box;
    // The shortcut works only in widgets that carry the action, so each box needs it added.
    box->addAction(toggle_);
    Controls::maskWithAsterisks(box);
    // A box added while the others are revealed starts revealed too.
    box->setEchoMode(revealed() ? QLineEdit::Normal : QLineEdit::Password);
}

void RevealButton::conceal() {
    setChecked(false);
}

void RevealButton::showRevealed(bool revealed) {
    for (QLineEdit* box : std::as_const(boxes_))
        box->setEchoMode(revealed ? QLineEdit::Normal : QLineEdit::Password);
    const QString keys = toggle_->shortcut().toString(QKeySequence::NativeText);
    setText(revealed ? QStringLiteral("Hide") : QStringLiteral("Show"));
    setToolTip((revealed ? QStringLiteral("Hide the password (%1)")
                         : QStringLiteral("Show the password (%1)"))
                   .arg(keys));
    setAccessibleName(revealed ? QStringLiteral("Hide the password")
                               : QStringLiteral("Show the password"));
}
