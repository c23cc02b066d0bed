/*
 * Builds the splash once, in its constructor: a group box with fixed child labels and pictures,
 * which Qt deletes along with it. The frame's background, text colour and caption font are set
 * first. The children come after, because their text colours are worked out against that
 * background.
 */
#include "ui/start/SplashFrame.h"

#include "ui/widgets/Colors.h"
#include "ui/widgets/Picture.h"
#include "ui/widgets/Twips.h"

#include <QLabel>

namespace {

QLabel* makeText(const QString& text, const QFont& font, const QRect& geometry, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QFont arial(double points, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

SplashFrame::SplashFrame(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("lblSplash"));
    setGeometry(Twips::rect(2520, 120, 8400, 4335));
    setAutoFillBackground(true);
    // Red is fitted to the Window colour found in the palette at the time of the call, so the
    // background has to be in place before setForeColor.
    QPalette background = palette();
    background.setColor(QPalette::Window, Colors::highlightText());
    setPalette(background);
    Colors::setForeColor(this, Colors::Red);
    setFont(arial(CaptionPoints, true));

    // The stripes mirror each other: the right one ends at 7920 + 360 = 8280, leaving the same 120
    // to the 8400 edge as the left one.
    for (Picture* stripe : {new Picture(QStringLiteral("imgStripeLeft"), QStringLiteral("stripe"),
                                        Twips::rect(120, 480, 360, 3735), this),
                            new Picture(QStringLiteral("imgStripeRight"), QStringLiteral("stripe"),
                                        Twips::rect(7920, 480, 360, 3735), this)})
        stripe->setAccessibleName(QStringLiteral("Decorative stripe"));
    Image1 = new Picture(QStringLiteral("Image1"), QStringLiteral("logo"),
                         Twips::rect(3240, 600, 1920, 1920), this);
    Image1->setAccessibleName(QStringLiteral("Cofferly logo"));

    for (QLabel* label : {makeText(QStringLiteral("Cofferly 2.2"), arial(26, true),
                                   Twips::rect(720, 2640, 6960, 600), this),
                          makeText(QStringLiteral("Version 2.2"), arial(10, false),
                                   Twips::rect(720, 3240, 6960, 300), this),
                          makeText(QStringLiteral("Made by Quillmark Software"), arial(8.25, false),
                                   Twips::rect(720, 3780, 6960, 255), this)}) {
        Colors::setForeColor(label, QColor(0, 0, 64));
    }
    // Created after the labels, so it lies above the maker line, whose box (720 to 7680) reaches
    // under it.
    auto* emblem = new Picture(QStringLiteral("imgEmblem"), QStringLiteral("emblem"),
                               Twips::rect(6960, 3600, 600, 600), this);
    emblem->setAccessibleName(QStringLiteral("Decorative emblem"));
}
