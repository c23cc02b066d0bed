#pragma once

#include "report/ReportField.h"

#include <QList>
#include <QRectF>
#include <QString>

// A field as it lands on paper: its text and its box in twips from the paper's top-left corner.
struct PlacedField {
    QString section;
    QString name;
    QString text;
    QRectF rect;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// One printed page: its visible fields, in the order they are drawn, and the area inside the
// margins to which they are clipped.
struct ReportPage {
    QRectF printable;
    QList<PlacedField> fields;

    const PlacedField* find(const QString& name) const {
        for (const PlacedField& f : fields)
            if (f.name == name)
                return &f;
        return nullptr;
    }
};
