#pragma once

#include "data/books/BookRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

class BookStore;
class DbConnection;
struct ImportFormat;

// The passwords book in and out as CSV (UTF-8, RFC 4180).
//
// The book has a title (which may be a web address), a user name, a password and a comment; it
// has no web address of its own. Export writes Title,Username,Password,URL,Notes with the title,
// an empty URL and the comment as notes. Import takes the title (Bitwarden: name), or the URL
// when the title is empty; a URL beside a title is kept as a last line "URL: ..." of the
// comment. Groups, folders, custom fields and one-time password secrets have no place in the
// book and are not imported.
class PasswordTransfer {
  public:
    // A file that cannot be read as passwords at all; nothing was imported.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    struct Exported {
        int written = 0;
        QStringList unreadable; // titles of records written with a field that cannot be decrypted
    };

    struct Skipped {
        int line = 0;
        QString reason;
    };
    struct Imported {
        QString format;
        int added = 0;
        QList<Skipped> skipped;
        bool totpLeftOut = false;
    };

    // The store must be the passwords book's, on the given connection.
    PasswordTransfer(DbConnection& db, BookStore& passwords);

    // Writes every record, in the list's order, to a new file that only its owner can read.
    // Each record is decrypted only while its line is written.
    Exported exportTo(const QString& path) const;

    // Adds every usable row as a record under fresh keys, all in one transaction: a failure
    // part-way adds nothing. Rows that cannot be stored are left out and named by line.
    Imported importFrom(const QString& path);
    Imported importText(const QByteArray& utf8);

  private:
    // The record of a row, or the reason why it cannot be one.
    std::optional<BookRecord> recordOf(const QStringList& fields, const ImportFormat& format,
                                       QString& reason) const;

    DbConnection& db_;
    BookStore& store_;
};
