#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Where a CSV file of passwords keeps each value, read from its first line. Three layouts are
// known: the passwords book's own export (Title,Username,Password,URL,Notes), the KeePassXC
// export (Group,Title,Username,Password,URL,Notes,...) and the Bitwarden export (folder,
// favorite,type,name,notes,fields,reminder,login_uri,login_username,login_password,login_totp).
// Columns are found by name, in any order and letter case.
struct ImportFormat {
    QString name;
    qsizetype columns = 0;
    qsizetype title = -1;
    qsizetype username = -1;
    qsizetype password = -1;
    qsizetype url = -1;
    qsizetype notes = -1;
    qsizetype type = -1; // Bitwarden: only "login" items hold a password
    qsizetype totp = -1;
    // The passwords book's own export, whose values a spreadsheet would run are guarded.
    bool ownExport = false;

    // The layout of the header, or no value when it names no title, user name and password.
    static std::optional<ImportFormat> fromHeader(const QStringList& header);
    // What the first line must name, for the message when it does not.
    static QString expectedHeaders();

    // The value of a column in a row, empty when the layout has no such column.
    static QString value(const QStringList& fields, qsizetype column) {
        return column >= 0 && column < fields.size() ? fields.at(column) : QString();
    }
};
