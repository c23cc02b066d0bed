/*
 * Keeps a fixed-size layout usable in a smaller window by scrolling to the keyboard focus. The
 * application's focus changes drive it: a control on the canvas goes to bringIntoView(), which
 * shows the frame around it first and the control last, so the control wins where both do not fit.
 */
#include "ui/widgets/ScrollingCanvas.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

ScrollingCanvas::ScrollingCanvas(QWidget* parent) : QScrollArea(parent), canvas_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus); // Tab goes from control to control, as without it
    setAlignment(Qt::AlignCenter);
    setWidget(canvas_);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && canvas_->isAncestorOf(now))
            bringIntoView(*now);
    });
}

QSize ScrollingCanvas::windowSizeFor(QSize canvasSize) const {
    const QSize room = screen()->availableGeometry().size();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize size = canvasSize;
    // A bar takes room across its own direction: for a 1200 by 500 canvas, 1000 by 800 free and a
    // 16 pixel bar, the result is 1200 by 516.
    if (canvasSize.width() > room.width())
        size.rheight() += bar;
    if (canvasSize.height() > room.height())
        size.rwidth() += bar;
    return size;
}

void ScrollingCanvas::bringIntoView(const QWidget& control) {
    if (const QWidget* frame = largestFrameAround(control))
        show(*frame);
    show(control);
}

void ScrollingCanvas::show(const QWidget& widget) {
    const QRect place(widget.mapTo(canvas_, QPoint(0, 0)), widget.size());
    // The margins reach from the centre to both edges; the 1 makes up for rounding.
    ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + 1,
                  place.height() / 2 + 1);
}

const QWidget* ScrollingCanvas::largestFrameAround(const QWidget& control) const {
    const QSize room = viewport()->size();
    const QWidget* largest = nullptr;
    for (const QWidget* frame = control.parentWidget(); frame && frame != canvas_;
         frame = frame->parentWidget()) {
        if (frame->width() > room.width() || frame->height() > room.height())
            break;
        largest = frame;
    }
    return largest;
}
