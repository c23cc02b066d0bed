/*
 * Draws an SVG from the program's resources into a pixmap of the control's size, once at
 * construction and again at every resize.
 */
#include "Picture.h"

#include <QPainter>
#include <QSvgRenderer>

Picture::Picture(const QString& objectName, const QString& svg, const QRect& geometry,
                 QWidget* parent)
    : QLabel(parent), svg_(svg) {
    setObjectName(objectName);
    setGeometry(geometry);
    setPixmap(render(svg_, size()));
}

QPixmap Picture::render(const QString& svg, const QSize& size) {
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(svg));
    QPixmap pixmap(size);
    // A new pixmap holds undefined pixels, and the drawing may not reach the edges.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Keep the picture's proportions, centred in the control.
    QSizeF drawn = renderer.defaultSize();
    // A 100 by 50 picture in a 60 by 60 control becomes 60 by 30, drawn 15 pixels down.
    drawn.scale(size, Qt::KeepAspectRatio);
    const QRectF target(
        QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn);
    renderer.render(&painter, target);
    return pixmap;
}

void Picture::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // Rendered afresh from the SVG, since stretching the old pixmap would blur it.
    setPixmap(render(svg_, size()));
}
