#pragma once

#include <QString>
#include <Qt>

// The face a field prints in; asked for by name, fontconfig substitutes a face of equal metrics.
struct ReportFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 8.25;
    bool bold = false;

    bool operator==(const ReportFont&) const = default;
};

// One text field of a report section. Positions are twips from the section's top-left corner;
// the left and top may be fractional, as the envelope's recipient block is placed.
struct ReportField {
    QString name;
    // What the line is called when it does not fit, e.g. "street line".
    QString caption;
    QString text;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool visible = true;

    double bottom() const { return top + height; }
};
