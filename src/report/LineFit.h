#pragma once

#include "report/ReportField.h"

#include <QFont>
#include <QSizeF>
#include <QString>
#include <optional>

// How much paper a line of text takes, and the size at which it fits a given room. Measured in
// twips without hinting, so that the screen's preview, a PDF file and a printer agree.
class LineFit {
  public:
    // The smallest face a printed address is still read in.
    static constexpr double MinimumPointSize = 6;
    // Faces are shrunk in quarter points.
    static constexpr double PointStep = 0.25;

    // The face at the given size, as the renderer paints it.
    static QFont font(const ReportFont& face, double pointSize);
    static QFont font(const ReportFont& face) { return font(face, face.pointSize); }

    // Width and height of the line in twips: its ink and advance without trailing blanks, and
    // the face's ascent and descent.
    static QSizeF extent(const ReportFont& face, double pointSize, const QString& text);

    // The largest size from the face's own down to the minimum at which the line fits the room
    // (twips); none when it does not fit even at the minimum.
    static std::optional<double> pointSizeFor(const ReportFont& face, const QString& text,
                                              const QSizeF& room);

  private:
    static bool fits(const QSizeF& extent, const QSizeF& room);
};
