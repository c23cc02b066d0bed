#include "ui/widgets/PictureIconEngine.h"

#include "ui/widgets/Picture.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

PictureIconEngine::PictureIconEngine(const QString& svg) : svg_(svg) {}

QIcon PictureIconEngine::icon(const QString& svg) {
    return QIcon(new PictureIconEngine(svg));
}

void PictureIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
    const qreal scale = painter->device()->devicePixelRatioF();
    painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
}

QPixmap PictureIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap PictureIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal) {
    // `size` is in device pixels already; QIcon gives the pixmap its ratio.
    const QPixmap drawn = Picture::render(svg_, size);
    if (mode == QIcon::Normal)
        return drawn;
    // A disabled or selected button shows the picture the way the style shows any icon then.
    QStyleOption option;
    return QApplication::style()->generatedIconPixmap(mode, drawn, &option);
}

QIconEngine* PictureIconEngine::clone() const {
    return new PictureIconEngine(svg_);
}

QString PictureIconEngine::key() const {
    return QStringLiteral("PictureIconEngine");
}
