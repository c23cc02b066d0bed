#pragma once

#include "data/books/BookRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>

class BookStore;
class KeyedDigest;
class QIODevice;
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
    // What became of every entry of the file: each was added, already in the book (the same
    // title, user name and password; also an earlier line of the same file), or left out.
    struct Imported {
        QString format;
        int lines = 0;   // lines of the file, the first (the column names) included
        int entries = 0; // entries read after the first line
        int added = 0;
        int alreadyThere = 0;
        int leftOut = 0;
        QList<Skipped> skipped; // the first MaxListedSkipped of those left out, with the reason
        bool totpLeftOut = false;
        bool cancelled = false; // stopped before the end: nothing was added
    };
    static constexpr int MaxListedSkipped = 1000;

    // Told how far the import has read (bytes of the file); answers false to stop it, and then
    // nothing is stored.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    // The store must be the passwords book's, on the given connection.
    PasswordTransfer(DbConnection& db, BookStore& passwords);

    // Writes every record, in the list's order, to a new file that only its owner can read.
    // Each record is decrypted only while its line is written.
    Exported exportTo(const QString& path) const;

    // Adds every usable row as a record under fresh keys, all in one transaction: a failure
    // part-way, or a stop asked for through the progress, adds nothing. Rows that cannot be
    // stored are left out and named by line. The file is read as it is stored, so its size does
    // not matter. A quoted field still open at the end of the file means the file is broken:
    // nothing is imported, and the Error names the line where the quote opened.
    Imported importFrom(const QString& path, const Progress& progress = {});
    Imported importText(const QByteArray& utf8);

  private:
    Imported importFrom(QIODevice& file, const Progress& progress);
    // What tells an entry from another: its title, user name and password, in a digest
    // under a key made for this import alone, so nothing of a password stays readable.
    using Identity = std::array<quint64, 2>;
    struct IdentityHash {
        size_t operator()(const Identity& id) const { return size_t(id[0]); }
    };
    Identity identity(const BookRecord& record, const KeyedDigest& digests) const;

    // The record of a row, or the reason why it cannot be one.
    std::optional<BookRecord> recordOf(const QStringList& fields, const ImportFormat& format,
                                       QString& reason) const;

    DbConnection& db_;
    BookStore& store_;
};
