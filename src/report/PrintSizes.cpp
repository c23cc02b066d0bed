/*
 * Checks stored print sizes against fixed limits and converts between text, inches and whole
 * twips. Each size has a SizeRule that holds its limits and the names used in a problem, and
 * check() applies it. The public checks run the rules in turn and stop at the first problem, so an
 * empty result means that all the sizes they cover are usable.
 */
#include "report/PrintSizes.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {
// The limits are in inches and both belong to the allowed range.
struct SizeRule {
    const char* column;
    const char* control;
    const char* caption;
    double min;
    double max;
};

const SizeRule LeftMargin{"z_add_label_width", "txtAddLabelWidth", "Left Margin (Inches)", 0,
                          PrintSizeCheck::MaxMarginInches};
const SizeRule TopMargin{"z_add_label_height", "txtAddLabelHeight", "Top Margin (Inches)", 0,
                         PrintSizeCheck::MaxMarginInches};
const SizeRule EnvelopeWidth{"z_add_envel_width", "txtAddEnvelopeWidth", "Envelope Width (Inches)",
                             PrintSizeCheck::MinEnvelopeInches, PrintSizeCheck::MaxEnvelopeInches};
const SizeRule EnvelopeHeight{"z_add_envel_height", "txtAddEnvelopeHeight",
                              "Envelope Height (Inches)", PrintSizeCheck::MinEnvelopeInches,
                              PrintSizeCheck::MaxEnvelopeInches};

std::optional<PrintSizeProblem> check(const SizeRule& rule, double value) {
    const QString caption = QLatin1String(rule.caption);
    QString why;
    // This test must come first: NaN compares false with both limits and would otherwise pass as
    // valid.
    if (!std::isfinite(value))
        why = QStringLiteral("%1 must be a number.").arg(caption);
    else if (value < rule.min && rule.min == 0)
        why = QStringLiteral("%1 must not be negative.").arg(caption);
    else if (value < rule.min)
        why = QStringLiteral("%1 must be at least %2 inch.").arg(caption).arg(rule.min);
    else if (value > rule.max)
        why = QStringLiteral("%1 must be at most %2 inches.").arg(caption).arg(rule.max);
    if (why.isEmpty())
        return std::nullopt;
    return PrintSizeProblem{QLatin1String(rule.column), QLatin1String(rule.control), why};
}
} // namespace

std::optional<PrintSizeProblem> PrintSizeCheck::labelMargins(const PrintSizes& sizes) {
    if (auto problem = check(LeftMargin, sizes.labelLeftMargin))
        return problem;
    return check(TopMargin, sizes.labelTopMargin);
}

std::optional<PrintSizeProblem> PrintSizeCheck::envelopeSize(const PrintSizes& sizes) {
    if (auto problem = check(EnvelopeWidth, sizes.envelopeWidth))
        return problem;
    return check(EnvelopeHeight, sizes.envelopeHeight);
}

std::optional<PrintSizeProblem> PrintSizeCheck::all(const PrintSizes& sizes) {
    if (auto problem = labelMargins(sizes))
        return problem;
    return envelopeSize(sizes);
}

double PrintSizeCheck::inchesFromText(const QString& text) {
    // A comma is no thousands separator here: "0,5" must not become 5 inches.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    // Blanks around the number are dropped. Empty text does not parse and gives NaN, not 0, which
    // would pass as a margin.
    const double value = c.toDouble(text.trimmed(), &ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

double PrintSizeCheck::roundTwips(double twips) {
    const double down = std::floor(twips);
    const double fraction = twips - down;
    if (fraction > 0.5)
        return down + 1;
    if (fraction < 0.5)
        return down;
    // Exactly half: 2.5 goes down to 2 and 3.5 up to 4. It holds below zero too, where -2.5 has
    // the floor -3, which is odd, and so becomes -2.
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}
