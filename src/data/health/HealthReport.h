#pragma once

#include "data/health/PasswordStrength.h"

#include <QList>
#include <QString>

// What the check of the passwords book found: the entries with a problem, worst first, and the
// counts for the line above them. It holds no password.
struct HealthReport {
    struct Row {
        qint64 id = 0;
        QString title;
        QString userName;
        PasswordStrength strength = PasswordStrength::fromBits(0);
        bool empty = false;
        bool weak = false; // rated below Good
        // How many entries hold this same password, this one among them; 0 when no other does.
        int sharedBy = 0;
        bool notSecured = false; // the title is an http:// address

        bool hasProblem() const { return empty || weak || sharedBy > 0 || notSecured; }
        // "Weak, reused in 3 entries, not secured".
        QString problems() const;
    };

    QList<Row> rows;
    int entries = 0;
    int weak = 0;
    int reusedPasswords = 0; // passwords held by more than one entry
    int reusedEntries = 0;   // the entries that hold them
    int empty = 0;
    int notSecured = 0;

    // "12 weak, 3 reused in 7 entries, 1 empty, 1 not secured, of 240 entries".
    QString countLine() const;
};
