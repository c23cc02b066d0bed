#pragma once

#include <QString>
#include <optional>

// The stored print sizes, in decimal inches: the label page's left and top margins and the
// envelope's width and height.
struct PrintSizes {
    double labelLeftMargin = 0;
    double labelTopMargin = 0;
    double envelopeWidth = 0;
    double envelopeHeight = 0;
};

// Which stored size is unusable and why, in words the Print Features panel can show.
struct PrintSizeProblem {
    QString column;  // the stored column, e.g. z_add_label_width
    QString control; // the panel's field, e.g. txtAddLabelWidth
    QString message;
};

// Checks that the print operations can use the sizes. Margins may be 0 (a label printed to the
// paper's edge); an envelope side must be a real piece of paper. A size that is not a number,
// negative, or beyond any paper a printer takes is refused. Each check reports the first value
// that fails, in the panel's order.
class PrintSizeCheck {
  public:
    static constexpr double MaxMarginInches = 20;
    static constexpr double MinEnvelopeInches = 1;
    static constexpr double MaxEnvelopeInches = 24;

    static std::optional<PrintSizeProblem> labelMargins(const PrintSizes& sizes);
    static std::optional<PrintSizeProblem> envelopeSize(const PrintSizes& sizes);
    static std::optional<PrintSizeProblem> all(const PrintSizes& sizes);

    // A stored size read as text: a decimal number of inches with a point, else NaN (which every
    // check above refuses).
    static double inchesFromText(const QString& text);

    // Whole twips, rounding halves to the even neighbour, as the stored margins are turned into
    // report margins.
    static double roundTwips(double twips);
};
