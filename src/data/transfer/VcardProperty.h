#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One property of a contact as the file holds it, after unfolding and decoding: its group
// (Apple's "item1."), its name and parameters in capitals, and its value as text. The value keeps
// its backslash escapes, because only the property's meaning says whether ";" and "," divide it.
struct VcardProperty {
    struct Parameter {
        QString name; // empty for a bare 2.1 parameter ("TEL;WORK;VOICE")
        QStringList values;
    };

    QString group;
    QString name;
    QList<Parameter> parameters;
    QString value;

    // Every value of the named parameters, in capitals. A bare 2.1 parameter counts as a TYPE.
    QStringList types() const {
        QStringList found;
        for (const Parameter& p : parameters) {
            if (p.name.isEmpty() || p.name == u"TYPE") {
                for (const QString& v : p.values)
                    found << v.toUpper();
            }
        }
        return found;
    }
    QString parameter(const QString& name) const {
        for (const Parameter& p : parameters) {
            if (p.name == name && !p.values.isEmpty())
                return p.values.first();
        }
        return {};
    }
    // PREF in all its spellings: a bare 2.1 "PREF", 3.0's "TYPE=pref", 4.0's "PREF=1".
    bool preferred() const {
        return types().contains(QStringLiteral("PREF")) ||
               !parameter(QStringLiteral("PREF")).isEmpty();
    }
};
