#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class CodePage;
struct BlowfishState;

// One entry of the passwords book as the data file holds it: the title in plain text, the user
// name and the password in their stored form beside their own keys. A stored form with its key
// is as secret as the plain text, so the holder wipes both once they are read.
struct SealedEntry {
    struct Field {
        QString stored;
        QByteArray key;

        // The plain text under the field's own key, set in the state given; no value where the
        // cipher refuses the key or the code page cannot read the stored text.
        std::optional<QString> open(const CodePage& codePage, BlowfishState& state) const;
        // Overwrites the stored form and the key in place.
        void wipe();
    };

    qint64 id = 0;
    QString title;
    std::optional<Field> userName; // no value where the field or its key is Null
    std::optional<Field> password;

    // Overwrites the stored forms and keys in place (they must not be shared with another copy).
    void wipe();
};
