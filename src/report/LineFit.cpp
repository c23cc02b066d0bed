/*
 * Measures one line of text and finds the point size at which it fits a given room. pointSizeFor()
 * measures the line at its designed size, estimates a smaller one by proportion, then checks
 * candidates with extent() and fits() until one holds. Nothing is kept between calls.
 */
#include "report/LineFit.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace {
// One pixel a twip: the metrics come in the report's own unit.
constexpr double TwipsPerInch = 1440;
constexpr double InchesPerMeter = 1 / 0.0254;
// Rounding between devices; far below what the eye sees.
constexpr double Tolerance = 0.5;

QString withoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}
} // namespace

QFont LineFit::font(const ReportFont& face, double pointSize) {
    QFont font(face.family);
    font.setPointSizeF(pointSize);
    font.setBold(face.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QSizeF LineFit::extent(const ReportFont& face, double pointSize, const QString& text) {
    // Nothing is painted on this image; it only lends the metrics its resolution, 1440 / 0.0254 or
    // about 56693 dots per metre.
    QImage twips(1, 1, QImage::Format_Mono);
    const int dotsPerMeter = int(std::lround(TwipsPerInch * InchesPerMeter));
    twips.setDotsPerMeterX(dotsPerMeter);
    twips.setDotsPerMeterY(dotsPerMeter);
    const QFontMetricsF metrics(font(face, pointSize), &twips);
    const QString ink = withoutTrailingBlanks(text);
    // The last glyph can reach beyond its advance, so the farther of the two edges counts. The
    // height comes from the face alone, so even an empty line needs room for it.
    const double width = ink.isEmpty() ? 0
                                       : std::max(metrics.horizontalAdvance(ink),
                                                  metrics.tightBoundingRect(ink).right());
    return QSizeF(width, metrics.ascent() + metrics.descent());
}

bool LineFit::fits(const QSizeF& extent, const QSizeF& room) {
    return extent.width() <= room.width() + Tolerance &&
           extent.height() <= room.height() + Tolerance;
}

std::optional<double> LineFit::pointSizeFor(const ReportFont& face, const QString& text,
                                            const QSizeF& room) {
    const QSizeF designed = extent(face, face.pointSize, text);
    if (fits(designed, room))
        return face.pointSize;
    // Width and height grow in step with the size: start from the size the room allows and
    // step down until the line really fits.
    const double ratio = std::min(room.width() / std::max(designed.width(), 1.0),
                                  room.height() / std::max(designed.height(), 1.0));
    // The designed size has just failed, so the search starts one step below it. The check that
    // follows also keeps the bounds of the clamp in order.
    const double largest = face.pointSize - PointStep;
    if (largest < MinimumPointSize)
        return std::nullopt;
    // For example, a 12 point face with a ratio of 0.8 gives 9.6, rounded down to 9.5.
    double size = std::clamp(std::floor(face.pointSize * ratio / PointStep) * PointStep,
                             MinimumPointSize, largest);
    const auto fitsAt = [&](double points) { return fits(extent(face, points, text), room); };
    for (; size >= MinimumPointSize; size -= PointStep) {
        if (!fitsAt(size))
            continue;
        // The estimate may be too low, so a size that fits is raised while the next step fits too.
        while (size + PointStep <= largest && fitsAt(size + PointStep))
            size += PointStep;
        return size;
    }
    return std::nullopt;
}
