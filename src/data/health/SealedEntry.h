#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// One entry of the passwords book as the data file holds it: the title in plain text, the user
// name and the password in their stored form beside their own keys. A stored form with its key
// is as secret as the plain text, so the holder wipes both once they are read.
struct SealedEntry {
    struct Field {
        QString stored;
        QByteArray key;
    };

    qint64 id = 0;
    QString title;
    std::optional<Field> userName; // no value where the field or its key is Null
    std::optional<Field> password;

    // Overwrites the stored forms and keys in place (they must not be shared with another copy).
    void wipe();
};
