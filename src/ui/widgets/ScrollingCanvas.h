#pragma once

#include <QScrollArea>

// Holds a layout of fixed places at its designed size. Where the window has less room than the
// layout needs, the canvas scrolls, and whatever the keyboard's focus reaches comes into view.
class ScrollingCanvas : public QScrollArea {
  public:
    explicit ScrollingCanvas(QWidget* parent);

    QWidget* canvas() const { return canvas_; }

    // The window's size that shows the whole canvas of this size, and room for the scroll bar
    // that a screen too narrow or too low for it brings.
    QSize windowSizeFor(QSize canvasSize) const;
    // The whole control, not only its caret, as far as the window's size allows, and with it
    // the largest frame around it that the window has room for: a box comes with its caption
    // and its neighbours.
    void bringIntoView(const QWidget& control);

  private:
    void show(const QWidget& widget);
    const QWidget* largestFrameAround(const QWidget& control) const;

    QWidget* canvas_;
};
