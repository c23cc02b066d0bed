#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// One record of a book in plain values, by column. A Null column has no value. An encrypted field
// whose key is Null reads as Null; one that cannot be decrypted is named in `unreadable`.
struct BookRecord {
    QHash<QString, std::optional<QString>> values;
    QStringList unreadable; // the names of the fields, as messages name them

    bool isNull(const QString& column) const { return !values.value(column).has_value(); }
    QString text(const QString& column) const { return values.value(column).value_or(QString()); }
    void set(const QString& column, std::optional<QString> value) {
        values.insert(column, std::move(value));
    }
};
