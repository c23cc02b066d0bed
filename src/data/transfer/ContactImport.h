#pragma once

#include "data/books/BookRecord.h"
#include "data/transfer/ContactBooks.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class DbConnection;
class QIODevice;
struct BookDescriptor;
struct Contact;

// Contacts in from a vCard file, in two steps: the plan says, before anything is stored, what
// the file gives each of the four books and what it leaves out and why (with the line of the
// contact); the store step then adds the chosen books' records in one transaction, every
// encrypted field under its own fresh key.
class ContactImport {
  public:
    enum Book { Phones, Emails, Addresses, BusinessCards };
    static constexpr int BookCount = 4;

    struct Skipped {
        int line = 0; // the line of the contact's BEGIN:VCARD
        QString reason;
    };
    // What the file gives one book. Each record is kept as its fields' values in the book's order,
    // a null text standing for Null: a large file gives hundreds of thousands of records, and so
    // they take a fraction of what records by column name would.
    struct BookPlan {
        Book book = Phones;
        QList<QStringList> values;
        QList<int> lines; // the line of the contact each record comes from
        QList<Skipped> skipped;

        qsizetype size() const { return values.size(); }
        BookRecord record(qsizetype index) const;
        void add(const BookRecord& record, int line);
    };
    struct Plan {
        int contacts = 0;
        std::array<BookPlan, BookCount> books;

        Plan() {
            for (int book = 0; book < BookCount; ++book)
                books[book].book = Book(book);
        }
        QList<Skipped> leftOut; // contacts that give no book anything
        int brokenAt = 0;       // the line of the contact in which the file breaks off, or 0
    };

    // Called now and then with the work done and the whole; false cancels.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    ContactImport(DbConnection& db, ContactBooks books);

    // The plan for the file, or no value when cancelled. Throws VcardReader::Error for a file
    // that is not vCard, std::runtime_error for one that cannot be read.
    std::optional<Plan> plan(const QString& path, const Progress& progress = {}) const;
    std::optional<Plan> plan(QIODevice& device, qint64 size, const Progress& progress = {}) const;

    // Adds the records of the chosen books, all or none; false when cancelled, with nothing
    // stored.
    bool store(const Plan& plan, const std::array<bool, BookCount>& chosen,
               const Progress& progress = {});

    static const BookDescriptor& descriptor(Book book);

  private:
    BookStore& store(int book) const;

    DbConnection& db_;
    ContactBooks books_;
};
