#pragma once

#include <QRect>
#include <QSize>

// Positions and sizes are given in twips: 1440 to the inch, 15 to a pixel at 96 dpi.
// Qt scales logical pixels for high-DPI screens.
namespace Twips {

constexpr int TwipsPerPixel = 15;
constexpr int TwipsPerInch = 1440;

constexpr int toPixels(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

constexpr QRect rect(int left, int top, int width, int height) {
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

constexpr QSize size(int width, int height) {
    return QSize(toPixels(width), toPixels(height));
}

} // namespace Twips
