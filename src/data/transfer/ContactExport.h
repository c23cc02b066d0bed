#pragma once

#include "data/books/BookRecord.h"
#include "data/transfer/ContactBooks.h"

#include <QList>
#include <QString>
#include <QStringList>

class DbConnection;
struct Contact;

// The four contact books out as one vCard 3.0 file: one contact per business card, and one per
// name across the phone, e-mail and address books, so that everything filed under "Ada Lovelace"
// (letter case and surrounding blanks aside) comes out as one contact. Where a record would not
// come back as it was from the contact alone (its own spelling of the name, its own comment, an
// addressee other than the name), the record's values go beside it in the file, so that
// importing the file into empty books gives back the same records.
class ContactExport {
  public:
    struct Exported {
        int contacts = 0;
        QStringList unreadable; // names of records with a field that cannot be decrypted
    };

    ContactExport(DbConnection& db, ContactBooks books);

    // The contacts the books hold now, in the order they are written.
    QList<Contact> contacts(QStringList* unreadable = nullptr) const;
    // Writes them to a new file that only its owner can read, never over the data file.
    Exported exportTo(const QString& path) const;

  private:
    DbConnection& db_;
    ContactBooks books_;
};
