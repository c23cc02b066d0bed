#pragma once

#include <QLabel>

// A picture control: one of the program's SVG pictures, drawn to fit the control at the screen's
// device pixel ratio, so it is as sharp as the text on a 1.5x or 2x screen.
class Picture : public QLabel {
    Q_OBJECT

  public:
    Picture(const QString& objectName, const QString& svg, const QRect& geometry, QWidget* parent);

    // The picture drawn to fit a box of `size` logical pixels, in `scale` device pixels to one.
    static QPixmap render(const QString& svg, const QSize& size, qreal scale = 1.0);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void refresh();
    void refreshIfRatioChanged();

    QString svg_;
};
