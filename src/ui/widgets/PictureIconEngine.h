#pragma once

#include <QIconEngine>

// An icon drawn from one of the program's SVG pictures at whatever size and device pixel ratio
// a button asks for, so a picture button is as sharp as its text on a 1.5x or 2x screen.
class PictureIconEngine : public QIconEngine {
  public:
    explicit PictureIconEngine(const QString& svg);

    static QIcon icon(const QString& svg);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QIconEngine* clone() const override;
    QString key() const override;

  private:
    QString svg_;
};
