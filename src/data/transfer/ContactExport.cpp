/*
 * Turns the records of four books into contacts and writes them as one vCard file. Telephone,
 * e-mail and address records are merged into one contact per name, while each business card stays
 * a contact of its own. A merged contact has a single note and a single name, so each record's
 * differing comment, name or addressee is stored beside its value. Those differences can be found
 * only once all three books are read, which is why they are settled in a last pass that compares
 * the records with what an import would make of the contact.
 */
#include "data/transfer/ContactExport.h"

#include "data/books/BookStore.h"
#include "data/db/DbConnection.h"
#include "data/transfer/Contact.h"
#include "data/transfer/ContactKinds.h"
#include "data/transfer/ContactRecords.h"
#include "data/transfer/StagedFile.h"
#include "data/transfer/VcardCard.h"
#include "data/transfer/VcardWriter.h"

#include <QFile>
#include <QHash>

namespace {

// The people of the phone, e-mail and address books, gathered by name, each value beside the
// record it came from.
class PeopleByName {
  public:
    enum Book { Phones, Emails, Addresses };

    // The contact filed under the name, and the records it came from, one list per book. The
    // reference holds until the next call.
    struct Person {
        // Entry i of a records list is the source of value i in the contact's list for the same
        // book; settle() pairs them by position, so both must grow together.
        Contact contact;
        QList<BookRecord> records[3];
    };
    Person& personFor(const QString& name) {
        // Case and outer blanks do not separate people: "Ann Lee" and " ann lee" share one
        // contact, which keeps the spelling met first. Records without a name all gather in one
        // contact too.
        const QString key = name.trimmed().toCaseFolded();
        const auto found = index_.constFind(key);
        if (found != index_.cend())
            return people_[*found];
        // Taken before the append, the size is the position the new person is about to get.
        // Positions stay valid when the list grows; pointers to its elements would not.
        index_.insert(key, people_.size());
        Person& person = people_.emplace_back();
        Contact& c = person.contact;
        c.formattedName = name.trimmed();
        // The last word becomes the family name: "Ann Mary Lee" gives "Lee" and "Ann Mary".
        // Without a space the index is -1, so mid(0) takes the whole name as the family name.
        const qsizetype space = c.formattedName.lastIndexOf(u' ');
        c.familyName = c.formattedName.mid(space + 1);
        c.givenName = space < 0 ? QString() : c.formattedName.left(space);
        return person;
    }

    QList<Contact> finished();

  private:
    static void settle(Person& person);

    QList<Person> people_;
    QHash<QString, qsizetype> index_;
};

// Compares what an import would make of the contact with the records it came from, and keeps
// beside each value what would otherwise come back different.
template <typename Values>
void keepOwn(Values& values, const QList<BookRecord>& made, const QList<BookRecord>& original,
             const QString& nameColumn, const QString& addresseeColumn = {}) {
    // Needs one made record for each value, in the same order; both lists are read by the index of
    // the value.
    for (qsizetype i = 0; i < values.size(); ++i) {
        Contact::Own& own = values[i].own;
        if (made.at(i).text(nameColumn) != original.at(i).text(nameColumn))
            own.name = original.at(i).text(nameColumn);
        // Telephone and e-mail records have no addressee, so their calls leave the column name
        // empty and skip this comparison.
        if (!addresseeColumn.isEmpty() &&
            made.at(i).text(addresseeColumn) != original.at(i).text(addresseeColumn))
            own.addressee = original.at(i).text(addresseeColumn);
    }
}

template <typename Values>
void keepComments(Values& values, const QList<BookRecord>& original, const QString& note) {
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (original.at(i).text(QStringLiteral("z_d")) != note)
            values[i].own.comment = original.at(i).text(QStringLiteral("z_d"));
    }
}

void PeopleByName::settle(Person& person) {
    Contact& c = person.contact;
    // The first filled comment becomes the note, looking through telephone, e-mail and address
    // records in that order. With the comments "", "friend" and "office" the note is "friend";
    // keepComments then stores "" with the first value and "office" with the third, so neither
    // takes over the note. It must therefore run after this loop.
    for (const auto& records : person.records) {
        for (const BookRecord& record : records) {
            if (c.note.isEmpty())
                c.note = record.text(QStringLiteral("z_d"));
        }
    }
    keepComments(c.phones, person.records[Phones], c.note);
    keepComments(c.emails, person.records[Emails], c.note);
    keepComments(c.addresses, person.records[Addresses], c.note);
    const QString name = QStringLiteral("z_a");
    keepOwn(c.phones, ContactRecords::phones(c), person.records[Phones], name);
    keepOwn(c.emails, ContactRecords::emails(c), person.records[Emails], name);
    keepOwn(c.addresses, ContactRecords::addresses(c), person.records[Addresses], name,
            QStringLiteral("z_g"));
}

QList<Contact> PeopleByName::finished() {
    QList<Contact> contacts;
    contacts.reserve(people_.size());
    for (Person& person : people_) {
        settle(person);
        // The contacts are moved out, so finished() can be called only once.
        contacts << std::move(person.contact);
    }
    return contacts;
}

void noteUnreadable(const BookRecord& record, const QString& name, QStringList* unreadable) {
    // The caller may pass no list when it does not want the names; a name appears once for each
    // record concerned.
    if (unreadable && !record.unreadable.isEmpty())
        *unreadable << name;
}

Contact cardContact(const BookRecord& card) {
    const auto field = [&card](const char* column) { return card.text(QLatin1String(column)); };
    Contact c;
    c.businessCard = true;
    c.givenName = field("z_FName");
    c.familyName = field("z_LName");
    c.suffix = field("z_Suffix");
    // Trimming removes the blank left by a missing half. With both names and the suffix empty the
    // result is empty, and Contact::name() falls back to the company.
    c.formattedName = QStringLiteral("%1 %2").arg(c.givenName, c.familyName).trimmed();
    if (!c.suffix.isEmpty())
        c.formattedName += QStringLiteral(", ") + c.suffix;
    c.title = field("z_Title");
    c.role = field("z_SubTitle");
    c.organisation = field("z_Company");
    c.note = field("z_Comment");
    // Filled by position in the order of Contact::Address, with the country left empty.
    Contact::Address address{field("z_Street"),
                             field("z_City"),
                             field("z_State"),
                             field("z_ZIP"),
                             {},
                             {QStringLiteral("WORK")},
                             {},
                             false,
                             {}};
    // Only the text decides, since the WORK type is set even for a card without an address.
    if (!(address.street + address.city + address.region + address.postalCode).isEmpty())
        c.addresses << address;
    const auto number = [&c](const QString& text, QStringList types) {
        if (!text.isEmpty())
            c.phones << Contact::Value{text, std::move(types), {}, false, {}};
    };
    number(field("z_Phone"), {QStringLiteral("WORK"), QStringLiteral("VOICE")});
    number(field("z_Fax"), {QStringLiteral("WORK"), QStringLiteral("FAX")});
    number(field("z_Cell"), {QStringLiteral("CELL")});
    if (!field("z_Email").isEmpty())
        c.emails << Contact::Value{field("z_Email"), {}, {}, false, {}};
    return c;
}

void writeBytes(QFile& file, const QByteArray& bytes) {
    // A short write and the -1 of a failed one both differ from the size, so either ends the
    // export.
    if (file.write(bytes) != bytes.size())
        throw StagedFile::Error(QStringLiteral("The file could not be written: %1")
                                    .arg(file.errorString())
                                    .toStdString());
}

} // namespace

ContactExport::ContactExport(DbConnection& db, ContactBooks books) : db_(db), books_(books) {}

QList<Contact> ContactExport::contacts(QStringList* unreadable) const {
    PeopleByName people;
    for (const BookRecord& record : books_.phones.readAll()) {
        const ContactKinds::Split kind = ContactKinds::split(record.text(QStringLiteral("z_a")));
        noteUnreadable(record, record.text(QStringLiteral("z_a")), unreadable);
        // Filed under the name without its kind, so that a person's numbers of different kinds
        // meet in one contact; the kind goes to the value as types and label.
        auto& person = people.personFor(kind.name);
        person.contact.phones << Contact::Value{
            record.text(QStringLiteral("z_b")), kind.types, kind.label, false, {}};
        person.records[PeopleByName::Phones] << record;
    }
    for (const BookRecord& record : books_.emails.readAll()) {
        noteUnreadable(record, record.text(QStringLiteral("z_a")), unreadable);
        auto& person = people.personFor(record.text(QStringLiteral("z_a")));
        person.contact.emails << Contact::Value{
            record.text(QStringLiteral("z_b")), {}, {}, false, {}};
        person.records[PeopleByName::Emails] << record;
    }
    for (const BookRecord& record : books_.addresses.readAll()) {
        const ContactKinds::Split kind = ContactKinds::split(record.text(QStringLiteral("z_a")));
        noteUnreadable(record, record.text(QStringLiteral("z_a")), unreadable);
        auto& person = people.personFor(kind.name);
        const auto field = [&record](const char* column) {
            return record.text(QLatin1String(column));
        };
        // The addressee has no member here; keepOwn compares it later through the stored record.
        person.contact.addresses << Contact::Address{field("z_b"), field("z_c"), field("z_n"),
                                                     field("z_e"), field("z_f"), kind.types,
                                                     kind.label,   false,        {}};
        person.records[PeopleByName::Addresses] << record;
    }
    // Business cards are added after the merge, so one with the same name as a person remains
    // separate.
    QList<Contact> all = people.finished();
    for (const BookRecord& card : books_.businessCards.readAll())
        all << cardContact(card);
    return all;
}

ContactExport::Exported ContactExport::exportTo(const QString& path) const {
    Exported result;
    const QList<Contact> all = contacts(&result.unreadable);
    StagedFile file(path, db_.filePath());
    for (const Contact& contact : all)
        writeBytes(file.device(), VcardWriter::card(contact.toCard()));
    // Reached only when all cards are written, as writeBytes throws on a failure.
    file.commit();
    result.contacts = int(all.size());
    return result;
}
