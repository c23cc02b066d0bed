/*
 * Maps one contact to records for the four books, column by column, without checking or storing
 * them. The phone, e-mail and address functions give one record per value and prefer the value's
 * own name, addressee and comment over the contact's. The card function instead gathers the whole
 * contact into a single record, picking one value for each box through the small selectors above
 * it. A contact marked as a business card yields nothing but that card.
 */
#include "data/transfer/ContactRecords.h"

#include "data/transfer/Contact.h"
#include "data/transfer/ContactKinds.h"

namespace {

// A text for a one-line box.
QString oneLine(QString text) {
    // The pair is replaced first; otherwise "\r\n" would be hit twice and come out as ", , ".
    text.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
    text.replace(u'\n', QStringLiteral(", ")).replace(u'\r', QStringLiteral(", "));
    return text;
}

// An own comment wins even when it is empty, so a record without a comment does not pick up the
// contact's note.
QString commentOf(const Contact& contact, const Contact::Own& own) {
    return own.comment.value_or(contact.note);
}

QString describedOf(const Contact& contact, const Contact::Own& own, const QStringList& types,
                    const QString& label) {
    // An own name is the complete description, so no kind is added to it and its line breaks are
    // left alone.
    return own.name.value_or(
        oneLine(ContactKinds::described(contact.name(), ContactKinds::words(types, label))));
}

bool has(const Contact::Value& value, const char* type) {
    return value.types.contains(QLatin1String(type), Qt::CaseInsensitive);
}

// Anything not marked as fax, mobile or pager counts as voice, a number without types included.
bool isVoice(const Contact::Value& phone) {
    return !has(phone, "FAX") && !has(phone, "CELL") && !has(phone, "MOBILE") &&
           !has(phone, "PAGER");
}

// The pointer leads into the list passed in, so it is good only as long as the contact lives and
// its list is unchanged.
template <typename Pick>
const Contact::Value* firstOf(const QList<Contact::Value>& values, Pick pick) {
    for (const Contact::Value& value : values) {
        if (pick(value))
            return &value;
    }
    return nullptr;
}

QString textOf(const Contact::Value* value) {
    return value ? oneLine(value->text) : QString();
}

// Without a WORK address the first one serves; null means that the contact has none.
const Contact::Address* workAddress(const Contact& contact) {
    for (const Contact::Address& address : contact.addresses) {
        if (address.types.contains(QStringLiteral("WORK"), Qt::CaseInsensitive))
            return &address;
    }
    return contact.addresses.isEmpty() ? nullptr : &contact.addresses.first();
}

// The first and last name of a card; without name parts, the formatted name's last word is
// taken as the last name.
std::pair<QString, QString> cardNames(const Contact& contact) {
    // One filled part is enough to use both as they stand, so a contact with only a given name
    // gets an empty last name.
    if (!contact.givenName.isEmpty() || !contact.familyName.isEmpty())
        return {contact.givenName, contact.familyName};
    // Trimmed before the search, or a trailing blank would leave the last name empty. "Ada King
    // Lovelace" gives "Ada King" and "Lovelace"; a single word such as "Plato" becomes the last
    // name.
    const QString name = oneLine(contact.formattedName).trimmed();
    const qsizetype space = name.lastIndexOf(u' ');
    if (space < 0)
        return {QString(), name};
    return {name.left(space).trimmed(), name.mid(space + 1)};
}

// Sets the four columns even without an address, so that they hold empty text and not Null.
void fillCardAddress(BookRecord& card, const Contact::Address* address) {
    card.set(QStringLiteral("z_Street"), address ? oneLine(address->street) : QString());
    card.set(QStringLiteral("z_City"), address ? oneLine(address->city) : QString());
    card.set(QStringLiteral("z_State"), address ? oneLine(address->region) : QString());
    card.set(QStringLiteral("z_ZIP"), address ? oneLine(address->postalCode) : QString());
}

void fillCardNumbers(BookRecord& card, const Contact& contact) {
    // The voice test keeps a number typed WORK FAX out of the phone box.
    const auto* work =
        firstOf(contact.phones, [](const auto& p) { return has(p, "WORK") && isVoice(p); });
    // Any voice number will do next, a home one for example. A contact with only a mobile number
    // gets a Null phone and a filled z_Cell.
    if (!work)
        work = firstOf(contact.phones, isVoice);
    const auto* fax = firstOf(contact.phones, [](const auto& p) { return has(p, "FAX"); });
    const auto* cell =
        firstOf(contact.phones, [](const auto& p) { return has(p, "CELL") || has(p, "MOBILE"); });
    const auto* email = firstOf(contact.emails, [](const auto& e) { return e.preferred; });
    if (!email && !contact.emails.isEmpty())
        email = &contact.emails.first();
    // As the editor adds a card: an empty phone is stored as Null, the other numbers as text.
    card.set(QStringLiteral("z_Phone"), work ? std::optional<QString>(textOf(work)) : std::nullopt);
    card.set(QStringLiteral("z_Fax"), textOf(fax));
    card.set(QStringLiteral("z_Cell"), textOf(cell));
    card.set(QStringLiteral("z_Email"), textOf(email));
}

} // namespace

QList<BookRecord> ContactRecords::phones(const Contact& contact) {
    QList<BookRecord> records;
    // The card record already carries this contact's numbers; giving them here too would add phone
    // entries that were never in the phone book.
    if (contact.businessCard)
        return records;
    for (const Contact::Value& phone : contact.phones) {
        BookRecord record;
        record.set(QStringLiteral("z_a"),
                   describedOf(contact, phone.own, phone.types, phone.label));
        record.set(QStringLiteral("z_b"), oneLine(phone.text));
        // Comments skip oneLine() and so keep their line breaks.
        record.set(QStringLiteral("z_d"), commentOf(contact, phone.own));
        records << record;
    }
    return records;
}

QList<BookRecord> ContactRecords::emails(const Contact& contact) {
    QList<BookRecord> records;
    if (contact.businessCard)
        return records;
    for (const Contact::Value& email : contact.emails) {
        BookRecord record;
        // The name stands alone here, without a kind, unlike in the phone and address books.
        record.set(QStringLiteral("z_a"), email.own.name.value_or(oneLine(contact.name())));
        record.set(QStringLiteral("z_b"), oneLine(email.text));
        record.set(QStringLiteral("z_d"), commentOf(contact, email.own));
        records << record;
    }
    return records;
}

QList<BookRecord> ContactRecords::addresses(const Contact& contact) {
    QList<BookRecord> records;
    if (contact.businessCard)
        return records;
    for (const Contact::Address& address : contact.addresses) {
        BookRecord record;
        record.set(QStringLiteral("z_a"),
                   describedOf(contact, address.own, address.types, address.label));
        // The addressee is the bare name, while z_a above also carries the kind, as in "Ada
        // Lovelace (home)".
        record.set(QStringLiteral("z_g"), address.own.addressee.value_or(oneLine(contact.name())));
        record.set(QStringLiteral("z_b"), oneLine(address.street));
        record.set(QStringLiteral("z_c"), oneLine(address.city));
        record.set(QStringLiteral("z_n"), oneLine(address.region));
        record.set(QStringLiteral("z_e"), oneLine(address.postalCode));
        record.set(QStringLiteral("z_f"), oneLine(address.country));
        record.set(QStringLiteral("z_d"), commentOf(contact, address.own));
        records << record;
    }
    return records;
}

std::optional<BookRecord> ContactRecords::businessCard(const Contact& contact) {
    // The mark alone is enough: a card exported with neither company nor title must still come
    // back as a card.
    if (!contact.businessCard && contact.organisation.isEmpty() && contact.title.isEmpty())
        return std::nullopt;
    const auto [first, last] = cardNames(contact);
    BookRecord card;
    card.set(QStringLiteral("z_FName"), oneLine(first));
    card.set(QStringLiteral("z_LName"), oneLine(last));
    // A missing suffix is stored as Null, whereas a missing title or company is stored as empty
    // text.
    card.set(QStringLiteral("z_Suffix"), contact.suffix.isEmpty()
                                             ? std::nullopt
                                             : std::optional<QString>(oneLine(contact.suffix)));
    card.set(QStringLiteral("z_Title"), oneLine(contact.title));
    // The role takes precedence; without one the units are joined, so "Research" and "Optics" give
    // "Research, Optics".
    card.set(
        QStringLiteral("z_SubTitle"),
        oneLine(contact.role.isEmpty() ? contact.units.join(QStringLiteral(", ")) : contact.role));
    card.set(QStringLiteral("z_Company"), oneLine(contact.organisation));
    fillCardAddress(card, workAddress(contact));
    fillCardNumbers(card, contact);
    // Uses the contact's note directly: the own comments belong to single values, and a card is
    // made from the contact as a whole.
    card.set(QStringLiteral("z_Comment"), contact.note);
    return card;
}
