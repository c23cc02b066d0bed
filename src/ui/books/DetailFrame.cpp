#include "ui/books/DetailFrame.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

// Drawn as a captioned frame is (the style lowers such a border by the caption's height) with a
// blank caption, whose small break in the border falls on the section's own line.
void DetailFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    if (option.text.isEmpty()) {
        option.text = QStringLiteral(" ");
        option.subControls |= QStyle::SC_GroupBoxLabel;
        // Without the frame itself, which the style would ask for its (empty) caption.
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, nullptr);
        return;
    }
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}
