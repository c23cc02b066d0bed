/*
 * Derives from a product's measurements what the program shows and prints: the caption, the number
 * of labels, their rectangles and the page. Each call computes its answer afresh from the fields
 * and checks none of them. The caption and the rectangles both rely on the label count, and the
 * caption picks its unit by the inches flag.
 */
#include "report/LabelTemplate.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {
constexpr double TwipsPerInch = 1440;
constexpr double TwipsPerPoint = 20;
constexpr double MillimetresPerInch = 25.4;
// The finest fraction a label's size is sold in.
constexpr int Denominators[] = {2, 4, 8, 16, 32};
// In inches, so about 1.44 twips: a length that was rounded a little still finds its fraction.
constexpr double FractionTolerance = 1e-3;

// The C locale keeps the decimal point whatever the user's language. Zeros are cut only behind a
// point, so "25.0" becomes "25" while "100" stays.
QString decimal(double value, int digits) {
    QString text = QLocale::c().toString(value, 'f', digits);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}
} // namespace

QString LabelTemplate::inchesText(double twips) {
    const double value = twips / TwipsPerInch;
    // The tolerance is added before rounding down, so 1.9995 counts as 2. The fraction would then
    // be slightly negative, which the max below turns into 0.
    const double whole = std::floor(value + FractionTolerance);
    const double fraction = std::max(0.0, value - whole);
    if (fraction < FractionTolerance)
        return decimal(whole, 0);
    // The denominators rise, so the first match is in lowest terms. 3780 twips are 2.625 inches:
    // halves give 1.25 and quarters 2.5, but eighths give 5, hence "2 5/8". The tolerance grows
    // with the denominator because multiplying enlarges the error as much.
    for (int denominator : Denominators) {
        const double numerator = fraction * denominator;
        if (std::abs(numerator - std::round(numerator)) < FractionTolerance * denominator) {
            const QString part =
                QStringLiteral("%1/%2").arg(std::lround(numerator)).arg(denominator);
            return whole > 0 ? decimal(whole, 0) + QLatin1Char(' ') + part : part;
        }
    }
    // No fraction down to 32nds fits, as with 2.4 inches, which is written "2.4".
    return decimal(value, 3);
}

QString LabelTemplate::millimetresText(double twips) {
    return decimal(twips / TwipsPerInch * MillimetresPerInch, 1);
}

QString LabelTemplate::caption() const {
    const QString size =
        inches ? QStringLiteral("%1 × %2 in")
                     .arg(inchesText(label.width()), inchesText(label.height()))
               : QStringLiteral("%1 × %2 mm")
                     .arg(millimetresText(label.width()), millimetresText(label.height()));
    const QString what = description.isEmpty() ? size : description + QStringLiteral(", ") + size;
    return QStringLiteral("%1 — %2, %3 per sheet").arg(key(), what).arg(labelsPerSheet());
}

int LabelTemplate::labelsPerSheet() const {
    int count = 0;
    for (const Grid& grid : grids)
        count += grid.nx * grid.ny;
    return count;
}

QList<QRectF> LabelTemplate::labelRects() const {
    QList<QRectF> rects;
    rects.reserve(labelsPerSheet());
    for (const Grid& grid : grids)
        for (int row = 0; row < grid.ny; ++row)
            for (int column = 0; column < grid.nx; ++column)
                rects.append(
                    QRectF(QPointF(grid.x0 + column * grid.dx, grid.y0 + row * grid.dy), label));
    // Blocks of labels may interleave: reading order is by row on the sheet, then across it.
    std::stable_sort(rects.begin(), rects.end(), [](const QRectF& a, const QRectF& b) {
        // Tops within half a twip count as one row, so labels at 720 and 720.3 are ordered by
        // their left edges.
        if (std::abs(a.top() - b.top()) > 0.5)
            return a.top() < b.top();
        return a.left() < b.left();
    });
    return rects;
}

QPageSize LabelTemplate::pageSize() const {
    // A letter sheet of 12240 by 15840 twips becomes 612 by 792 points.
    const QSizeF points = paper / TwipsPerPoint;
    // A named paper is matched to the printer's own name for it; "Other" stays as measured.
    const auto match = paperId == u"Other" ? QPageSize::ExactMatch : QPageSize::FuzzyMatch;
    return QPageSize(points, QPageSize::Point, QString(), match);
}
