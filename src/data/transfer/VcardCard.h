#pragma once

#include "data/transfer/VcardProperty.h"

#include <QList>

// One contact of a vCard file: the line of its BEGIN:VCARD, its version and its properties in
// the order of the file.
struct VcardCard {
    int line = 0;
    QString version;
    QList<VcardProperty> properties;

    // The properties of the group, "item1" for instance; none for an empty group.
    QList<const VcardProperty*> inGroup(const QString& group) const {
        QList<const VcardProperty*> found;
        if (group.isEmpty())
            return found;
        for (const VcardProperty& p : properties) {
            if (p.group.compare(group, Qt::CaseInsensitive) == 0)
                found << &p;
        }
        return found;
    }
};
