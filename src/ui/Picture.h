#pragma once

#include <QLabel>

// A picture control: one of the program's SVG pictures, drawn to fit the control.
class Picture : public QLabel {
  public:
    Picture(const QString& objectName, const QString& svg, const QRect& geometry, QWidget* parent);

    static QPixmap render(const QString& svg, const QSize& size);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QString svg_;
};
