#pragma once

#include "report/ReportField.h"

#include <QList>
#include <QRectF>
#include <QString>

// A field as it lands on paper: its text, its box in twips from the paper's top-left corner, and
// the face it prints in, which may be smaller than the designed one so that the line fits.
struct PlacedField {
    QString section;
    QString name;
    QString caption;
    QString text;
    QRectF rect;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    int label = 0; // on a sheet, the label it is on, from 1 in reading order
};

// One printed page: its visible fields, in the order they are drawn, the area inside the
// margins in which every line lies whole, and on a sheet of labels the labels' outlines, which
// only the preview draws.
struct ReportPage {
    QRectF printable;
    QList<PlacedField> fields;
    QList<QRectF> outlines;
    double outlineRadius = 0;

    const PlacedField* find(const QString& name) const {
        for (const PlacedField& f : fields)
            if (f.name == name)
                return &f;
        return nullptr;
    }
};
