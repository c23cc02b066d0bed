#pragma once

#include <QList>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A label product: a sheet of paper with rectangular labels on it, as the label templates
// describe it. Lengths in twips.
struct LabelTemplate {
    // One block of labels: nx across and ny down, the first at (x0, y0) from the paper's corner,
    // the next ones dx and dy further.
    struct Grid {
        int nx = 1;
        int ny = 1;
        double x0 = 0;
        double y0 = 0;
        double dx = 0;
        double dy = 0;
    };

    QString brand;
    QString part;
    QString description;
    QString equivalentTo; // the product this one copies, "Avery 5160"; empty for an original
    QString paperId;      // the paper's name in the templates, "US-Letter", "A4", or "Other"
    QSizeF paper;
    QSizeF label;
    double cornerRadius = 0;
    double markupMargin = 0; // the strip along the label's edges that is left blank
    QList<Grid> grids;
    bool inches = false; // sizes are shown in inches, else in millimetres

    // The name the choice is stored under: brand and part, "Avery 5160".
    QString key() const { return brand + QLatin1Char(' ') + part; }
    // "Avery 5160 — Address Labels, 2 5/8 × 1 in, 30 per sheet".
    QString caption() const;
    int labelsPerSheet() const;
    // Every label's rectangle on the sheet, in reading order: left to right, then down.
    QList<QRectF> labelRects() const;
    // The sheet as a page the printer knows by name where it is a standard one.
    QPageSize pageSize() const;

    // A length as the caption writes it: "2 5/8" inches, or "63.5" millimetres.
    static QString inchesText(double twips);
    static QString millimetresText(double twips);
};
