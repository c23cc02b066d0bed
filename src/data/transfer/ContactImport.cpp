/*
 * Turns a vCard stream into lists of records for the four books, then inserts the chosen lists in
 * one transaction. Planning first loads the keys of the records the books already hold, then takes
 * the contacts one at a time through ContactRecords, a field check and a duplicate check; a record
 * that fails either goes to its book's skipped list with the contact's line. The plan keeps field
 * values by position, and the storing step rebuilds a record from them just before inserting it. A
 * plan must therefore exist before anything can be stored, and it reflects the books as they were
 * when it was made.
 */
#include "data/transfer/ContactImport.h"

#include "data/books/BookDescriptor.h"
#include "data/books/BookStore.h"
#include "data/books/RecordCheck.h"
#include "data/db/Transaction.h"
#include "data/transfer/Contact.h"
#include "data/transfer/ContactRecords.h"
#include "data/transfer/ImportReason.h"
#include "data/transfer/VcardReader.h"

#include <QFile>
#include <QHash>

namespace {

constexpr int ContactsBetweenReports = 200;
constexpr int RecordsBetweenReports = 50;

// What makes two records of a book the same entry: the name and the value, letter case and
// surrounding blanks aside.
QStringList keyColumns(int book) {
    // The kind is part of z_a in the phone book, so one number under "Ada (home)" and "Ada (work)"
    // makes two entries. Cards are compared by names and company alone: a second card that differs
    // only in its telephone number counts as a repeat.
    switch (book) {
    case ContactImport::Phones:
    case ContactImport::Emails:
        return {QStringLiteral("z_a"), QStringLiteral("z_b")};
    case ContactImport::Addresses:
        return {QStringLiteral("z_a"), QStringLiteral("z_g"), QStringLiteral("z_b"),
                QStringLiteral("z_c"), QStringLiteral("z_n"), QStringLiteral("z_e"),
                QStringLiteral("z_f")};
    default:
        return {QStringLiteral("z_FName"), QStringLiteral("z_LName"), QStringLiteral("z_Company")};
    }
}

// Joins the folded columns, closing each with a separator: "Ada " and "ada" give the same key,
// while "ab", "c" and "a", "bc" stay apart, which they would not if the texts were simply run
// together.
QString keyOf(const BookRecord& record, const QStringList& columns) {
    QString key;
    for (const QString& column : columns) {
        key += record.text(column).trimmed().toCaseFolded();
        key += u'\x1f';
    }
    return key;
}

// Builds the plan one contact at a time.
class Planner {
  public:
    // Reads the four books once, up front, so that a contact costs only hash lookups afterwards.
    // The stores must come in the order of the Book enum, since the book number indexes stores_,
    // columns_ and seen_ alike.
    Planner(const std::array<BookStore*, ContactImport::BookCount>& stores) : stores_(stores) {
        for (int book = 0; book < ContactImport::BookCount; ++book) {
            columns_[book] = keyColumns(book);
            for (const BookRecord& record : stores_[book]->readAll())
                seen_[book].insert(keyOf(record, columns_[book]), 0);
        }
    }

    void add(const Contact& contact, ContactImport::Plan& plan) {
        ++plan.contacts;
        const QString name = contact.name();
        const bool holdsSomething = !contact.phones.isEmpty() || !contact.emails.isEmpty() ||
                                    !contact.addresses.isEmpty() ||
                                    !contact.organisation.isEmpty() || !contact.title.isEmpty();
        // A nameless contact with, say, a telephone number goes on: whether its record can do
        // without a name is left to the field check.
        if (name.isEmpty() && !holdsSomething) {
            plan.leftOut << ContactImport::Skipped{contact.line,
                                                   QStringLiteral("it has no name and nothing "
                                                                  "to store")};
            return;
        }
        int offered = 0;
        offered += offer(ContactImport::Phones, ContactRecords::phones(contact), contact, plan);
        offered += offer(ContactImport::Emails, ContactRecords::emails(contact), contact, plan);
        offered +=
            offer(ContactImport::Addresses, ContactRecords::addresses(contact), contact, plan);
        if (auto card = ContactRecords::businessCard(contact))
            offered += offer(ContactImport::BusinessCards, {*card}, contact, plan);
        // Counts records offered, not records accepted. A contact whose only number is a duplicate
        // is already in the phone book's skipped list, and so is not reported here a second time.
        if (offered == 0)
            plan.leftOut << ContactImport::Skipped{
                contact.line, QStringLiteral("it has no telephone number, e-mail address, "
                                             "postal address, organisation or title")};
    }

  private:
    // Sorts the records into planned and skipped, and returns how many there were before sorting:
    // three numbers of which one is a repeat still give 3.
    int offer(int book, const QList<BookRecord>& records, const Contact& contact,
              ContactImport::Plan& plan) {
        ContactImport::BookPlan& target = plan.books[book];
        for (const BookRecord& record : records) {
            // The fault check comes before the key is noted, so a faulty record does not claim its
            // key and a later sound one with the same key is still taken.
            const QString reason = faultOf(book, record);
            if (!reason.isEmpty()) {
                target.skipped << ContactImport::Skipped{contact.line, reason};
                continue;
            }
            const QString key = keyOf(record, columns_[book]);
            const auto earlier = seen_[book].constFind(key);
            if (earlier != seen_[book].cend()) {
                target.skipped << ContactImport::Skipped{contact.line, duplicate(*earlier)};
                continue;
            }
            // The first record with a key wins; its line is kept for the message about later
            // repeats, which may come from the same contact.
            seen_[book].insert(key, contact.line);
            target.add(record, contact.line);
        }
        return int(records.size());
    }

    static QString duplicate(int earlierLine) {
        return earlierLine == 0 ? QStringLiteral("the book already holds the same entry")
                                : QStringLiteral("it repeats the entry of the contact on line %1")
                                      .arg(earlierLine);
    }

    // An empty text means that the record passed, so the reason given for a fault must not be
    // empty.
    QString faultOf(int book, const BookRecord& record) const {
        const BookStore& store = *stores_[book];
        const auto fault = RecordCheck::check(store.descriptor(), record, store.codePage());
        return fault ? ImportReason::of(*fault) : QString();
    }

    std::array<BookStore*, ContactImport::BookCount> stores_;
    std::array<QStringList, ContactImport::BookCount> columns_;
    // Each entry's key, with the line of the contact that gave it (0: already in the book).
    std::array<QHash<QString, int>, ContactImport::BookCount> seen_;
};

} // namespace

// The reverse of add(): value i belongs to field i of the book's descriptor, so both must walk the
// descriptor in the same order. A null text becomes Null again, an empty one stays a value.
BookRecord ContactImport::BookPlan::record(qsizetype index) const {
    BookRecord record;
    const QStringList& fields = values.at(index);
    const auto& descriptors = descriptor(book).fields;
    for (qsizetype i = 0; i < descriptors.size(); ++i)
        record.set(descriptors.at(i).column,
                   fields.at(i).isNull() ? std::nullopt : std::optional<QString>(fields.at(i)));
    return record;
}

// Values go in by descriptor position, and a column the descriptor does not name is dropped.
// values and lines grow together, so that one index serves both.
void ContactImport::BookPlan::add(const BookRecord& record, int line) {
    QStringList fields;
    for (const FieldDescriptor& field : descriptor(book).fields) {
        // A field can be set and yet hold a null QString, as a card's fax does when the contact
        // has none. Kept as it is, it would come back from record() as Null instead of empty text.
        const auto value = record.values.value(field.column);
        // An empty text stays empty text, apart from Null.
        fields << (!value ? QString() : value->isNull() ? QString(QLatin1String("")) : *value);
    }
    values << fields;
    lines << line;
}

ContactImport::ContactImport(DbConnection& db, ContactBooks books) : db_(db), books_(books) {}

const BookDescriptor& ContactImport::descriptor(Book book) {
    switch (book) {
    case Phones:
        return Books::phones();
    case Emails:
        return Books::emails();
    case Addresses:
        return Books::addresses();
    default:
        return Books::businessCards();
    }
}

// The stores belong to the caller: books_ only refers to them, which is why a const method can
// hand out a store that may be changed.
BookStore& ContactImport::store(int book) const {
    switch (book) {
    case Phones:
        return books_.phones;
    case Emails:
        return books_.emails;
    case Addresses:
        return books_.addresses;
    default:
        return books_.businessCards;
    }
}

std::optional<ContactImport::Plan> ContactImport::plan(const QString& path,
                                                       const Progress& progress) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("The file %1 could not be read: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    return plan(file, file.size(), progress);
}

// The size serves only as the total given to progress; reading goes on until the reader has no
// further card.
std::optional<ContactImport::Plan> ContactImport::plan(QIODevice& device, qint64 size,
                                                       const Progress& progress) const {
    // The braces must follow the order of the Book enum, or records would be checked against
    // another book's fields and keys.
    Planner planner({&store(Phones), &store(Emails), &store(Addresses), &store(BusinessCards)});
    VcardReader reader(device);
    Plan plan;
    while (const auto card = reader.next()) {
        planner.add(Contact::fromCard(*card), plan);
        // add() has already counted this contact, so the first call comes after 200 contacts and a
        // shorter file causes none. Cancelling throws away the whole plan.
        if (progress && plan.contacts % ContactsBetweenReports == 0 &&
            !progress(reader.position(), size))
            return std::nullopt;
    }
    // The reader's own omissions are added after the loop, behind those of the planner, so leftOut
    // as a whole is not in line order.
    for (const VcardReader::LeftOut& left : reader.leftOut())
        plan.leftOut << Skipped{left.line, left.reason};
    plan.brokenAt = reader.brokenAt();
    return plan;
}

bool ContactImport::store(const Plan& plan, const std::array<bool, BookCount>& chosen,
                          const Progress& progress) {
    // Only chosen books count towards the total, so that progress is measured against the records
    // that will really be inserted.
    qint64 total = 0;
    for (int book = 0; book < BookCount; ++book)
        total += chosen[book] ? plan.books[book].size() : 0;
    // Opened before the first insert and shared by all the books: an exception or a cancel in the
    // third book also undoes the first two.
    Transaction transaction(db_);
    qint64 done = 0;
    for (int book = 0; book < BookCount; ++book) {
        if (!chosen[book])
            continue;
        BookStore& target = store(book);
        const BookPlan& planned = plan.books[book];
        for (qsizetype i = 0; i < planned.size(); ++i) {
            target.insert(planned.record(i));
            // With 120 records progress is called at 50 and 100, never at 120; a caller must take
            // the return value, not done == total, as the sign of the end.
            if (progress && ++done % RecordsBetweenReports == 0 && !progress(done, total))
                return false; // the transaction ends unfinished: nothing is kept
        }
    }
    transaction.commit();
    return true;
}
