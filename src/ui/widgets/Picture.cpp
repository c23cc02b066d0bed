#include "ui/widgets/Picture.h"

#include <QPainter>
#include <QSvgRenderer>

Picture::Picture(const QString& objectName, const QString& svg, const QRect& geometry,
                 QWidget* parent)
    : QLabel(parent), svg_(svg) {
    setObjectName(objectName);
    setGeometry(geometry);
    refresh();
}

QPixmap Picture::render(const QString& svg, const QSize& size, qreal scale) {
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(svg));
    QPixmap pixmap(size * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Keep the picture's proportions, centred in the control. The painter works in logical
    // pixels; the pixmap's ratio makes it draw every device pixel.
    QSizeF drawn = renderer.defaultSize();
    drawn.scale(size, Qt::KeepAspectRatio);
    const QRectF target(
        QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn);
    renderer.render(&painter, target);
    return pixmap;
}

void Picture::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refresh();
}

// A picture made before its window existed, or before the window moved to a screen with
// another pixel ratio, is drawn again at the ratio it is now shown at.
void Picture::showEvent(QShowEvent* event) {
    refreshIfRatioChanged();
    QLabel::showEvent(event);
}

void Picture::paintEvent(QPaintEvent* event) {
    refreshIfRatioChanged();
    QLabel::paintEvent(event);
}

void Picture::refreshIfRatioChanged() {
    if (pixmap().devicePixelRatio() != devicePixelRatioF())
        refresh();
}

void Picture::refresh() {
    setPixmap(render(svg_, size(), devicePixelRatioF()));
}
