/*
 * Translates between the flat property list of a vCard and the contact the books work with, in
 * both directions. Reading walks the properties once, keeps the first filled value of the single
 * ones and collects telephone numbers, e-mail and postal addresses in the order of the card. What
 * belongs to one such value but has no place in its property (a label, the record's own name,
 * addressee and comment) travels in neighbouring properties tied to it by a group name. Writing
 * builds these groups and reading resolves them, so the two sides must change together.
 */
#include "data/transfer/Contact.h"

#include "data/transfer/ContactExtension.h"
#include "data/transfer/VcardCard.h"
#include "data/transfer/VcardText.h"

namespace {

// Cards may leave out trailing parts: with only two parts present, index 2 gives an empty string
// instead of reading past the end.
QString component(const QStringList& parts, qsizetype index) {
    return index < parts.size() ? parts.at(index).trimmed() : QString();
}

// Blank parts take their separator with them: "", "Flat 2", "1 High St" become "Flat 2, 1 High
// St".
QString joined(const QStringList& parts, const QString& separator) {
    QStringList filled;
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty())
            filled << part.trimmed();
    }
    return filled.join(separator);
}

// Apple's labels come as "_$!<HomePage>!$_" for its own kinds and as plain text for the user's.
QString labelText(const QString& raw) {
    QString label = VcardText::unescape(raw).trimmed();
    // The marks are four characters each, so "_$!<HomePage>!$_" with its 16 characters gives the 8
    // from position 4, "HomePage". They cannot overlap, so the length never falls below zero.
    if (label.startsWith(u"_$!<") && label.endsWith(u">!$_"))
        label = label.mid(4, label.size() - 8);
    return label;
}

// A 4.0 telephone number may be a "tel:" address.
QString numberText(const VcardProperty& property) {
    QString number = VcardText::unescape(property.value).trimmed();
    if (number.startsWith(u"tel:", Qt::CaseInsensitive))
        number = number.mid(4);
    return number;
}

// What the property's group says about it: a label, and the record's own values.
void readGroup(const VcardCard& card, const VcardProperty& property, QString& label,
               Contact::Own& own) {
    for (const VcardProperty* member : card.inGroup(property.group)) {
        // Not trimmed, unlike the label: the record's own values must come back exactly as they
        // were.
        const QString text = VcardText::unescape(member->value);
        if (member->name == u"X-ABLABEL")
            label = labelText(member->value);
        else if (member->name == ContactExtension::RecordName)
            own.name = text;
        else if (member->name == ContactExtension::Addressee)
            own.addressee = text;
        else if (member->name == ContactExtension::Comment)
            own.comment = text;
    }
}

// The text comes from the caller because its clean-up differs by property: telephone numbers also
// lose a "tel:" prefix.
Contact::Value valueOf(const VcardCard& card, const VcardProperty& property, QString text) {
    Contact::Value value;
    value.text = std::move(text);
    value.types = property.types();
    value.preferred = property.preferred();
    readGroup(card, property, value.label, value.own);
    return value;
}

Contact::Address addressOf(const VcardCard& card, const VcardProperty& property) {
    const QStringList parts = VcardText::components(property.value);
    Contact::Address address;
    // Box, extended address and street share one field here; toCard writes them back as the street
    // part alone, which reads in again as the same text.
    address.street = joined({component(parts, 0), component(parts, 1), component(parts, 2)},
                            QStringLiteral(", "));
    address.city = component(parts, 3);
    address.region = component(parts, 4);
    address.postalCode = component(parts, 5);
    address.country = component(parts, 6);
    address.types = property.types();
    address.preferred = property.preferred();
    readGroup(card, property, address.label, address.own);
    return address;
}

void readName(Contact& contact, const VcardProperty& property) {
    const QStringList parts = VcardText::components(property.value);
    contact.familyName = component(parts, 0);
    contact.givenName = component(parts, 1);
    contact.additionalNames = component(parts, 2);
    contact.prefix = component(parts, 3);
    contact.suffix = component(parts, 4);
}

void readOrganisation(Contact& contact, const VcardProperty& property) {
    QStringList parts = VcardText::components(property.value);
    // Relies on components() giving at least one part, since takeFirst() needs a filled list.
    contact.organisation = parts.takeFirst().trimmed();
    // An earlier ORG with units but a blank name does not stop a later one from being read;
    // without the clearing, its units would be mixed with those of the later organisation.
    contact.units.clear();
    for (const QString& unit : std::as_const(parts)) {
        if (!unit.trimmed().isEmpty())
            contact.units << unit.trimmed();
    }
}

// The first of several values of a property that the contact holds once (FN, N, ORG...).
bool first(const QString& current) {
    return current.isEmpty();
}

VcardProperty text(const QString& name, const QString& value) {
    VcardProperty property;
    property.name = name;
    property.value = VcardText::escape(value);
    return property;
}

VcardProperty structured(const QString& name, const QStringList& parts) {
    VcardProperty property;
    property.name = name;
    QStringList escaped;
    // Escaped part by part before joining, so that a semicolon inside a part is not taken for a
    // separator.
    for (const QString& part : parts)
        escaped << VcardText::escape(part);
    property.value = escaped.join(u';');
    return property;
}

// Writes a value's property, and in a group of its own the label and the record's own values
// beside it.
class GroupWriter {
  public:
    explicit GroupWriter(VcardCard& card) : card_(card) {}

    void add(VcardProperty property, const QStringList& types, const QString& label,
             const Contact::Own& own) {
        if (!types.isEmpty())
            property.parameters << VcardProperty::Parameter{QStringLiteral("TYPE"), types};
        QList<VcardProperty> members;
        if (!label.isEmpty())
            members << text(QStringLiteral("X-ABLabel"), label);
        // Tested for being set, not for being filled: an empty own value is written too, because
        // it says that the record's text was empty where an import would put something else.
        if (own.name)
            members << text(ContactExtension::RecordName, *own.name);
        if (own.addressee)
            members << text(ContactExtension::Addressee, *own.addressee);
        if (own.comment)
            members << text(ContactExtension::Comment, *own.comment);
        // The number advances only when there is something to tie together, so a plain value stays
        // ungrouped and the groups run item1, item2 without gaps.
        const QString group =
            members.isEmpty() ? QString() : QStringLiteral("item%1").arg(++groups_);
        property.group = group;
        card_.properties << property;
        for (VcardProperty& member : members) {
            member.group = group;
            card_.properties << member;
        }
    }

  private:
    VcardCard& card_;
    int groups_ = 0;
};

void addIfFilled(VcardCard& card, const QString& name, const QString& value) {
    if (!value.isEmpty())
        card.properties << text(name, value);
}

} // namespace

Contact Contact::fromCard(const VcardCard& card) {
    Contact contact;
    contact.line = card.line;
    for (const VcardProperty& property : card.properties) {
        const QString& name = property.name;
        // A repeated single property fails its test, matches no later branch and is dropped. N
        // counts as unread while both family and given name are empty, so one that holds only a
        // prefix gives way to the next.
        if (name == u"FN" && first(contact.formattedName))
            contact.formattedName = VcardText::unescape(property.value).trimmed();
        else if (name == u"N" && first(contact.familyName + contact.givenName))
            readName(contact, property);
        else if (name == u"ORG" && first(contact.organisation))
            readOrganisation(contact, property);
        else if (name == u"TITLE" && first(contact.title))
            contact.title = VcardText::unescape(property.value).trimmed();
        else if (name == u"ROLE" && first(contact.role))
            contact.role = VcardText::unescape(property.value).trimmed();
        else if (name == u"NOTE" && first(contact.note))
            contact.note = VcardText::unescape(property.value);
        else if (name == u"TEL" && !numberText(property).isEmpty())
            contact.phones << valueOf(card, property, numberText(property));
        else if (name == u"EMAIL" && !property.value.trimmed().isEmpty())
            contact.emails << valueOf(card, property,
                                      VcardText::unescape(property.value).trimmed());
        else if (name == u"ADR")
            contact.addresses << addressOf(card, property);
        else if (name == ContactExtension::Book)
            contact.businessCard = property.value.trimmed() == ContactExtension::BusinessCard;
    }
    return contact;
}

QString Contact::name() const {
    if (!formattedName.isEmpty())
        return formattedName;
    // The order is that of speech, not of the N property: prefix "Dr", given name "Ann" and family
    // name "Lee" make "Dr Ann Lee".
    const QString parts =
        joined({prefix, givenName, additionalNames, familyName, suffix}, QStringLiteral(" "));
    if (!parts.isEmpty())
        return parts;
    if (!organisation.isEmpty())
        return organisation;
    return emails.isEmpty() ? QString() : emails.first().text;
}

VcardCard Contact::toCard() const {
    VcardCard card;
    card.version = QStringLiteral("3.0");
    // FN and N are written even when empty, since vCard 3.0 requires both.
    card.properties << text(QStringLiteral("FN"), name());
    card.properties << structured(QStringLiteral("N"),
                                  {familyName, givenName, additionalNames, prefix, suffix});
    if (!organisation.isEmpty())
        card.properties << structured(QStringLiteral("ORG"), QStringList{organisation} + units);
    addIfFilled(card, QStringLiteral("TITLE"), title);
    addIfFilled(card, QStringLiteral("ROLE"), role);
    // One writer serves all three lists: a second one would start again at item1 and tie its
    // labels to values of the first.
    GroupWriter groups(card);
    for (const Value& phone : phones)
        groups.add(text(QStringLiteral("TEL"), phone.text), phone.types, phone.label, phone.own);
    for (const Value& email : emails)
        groups.add(text(QStringLiteral("EMAIL"), email.text),
                   QStringList{QStringLiteral("INTERNET")} + email.types, email.label, email.own);
    // The two empty parts hold the places of post office box and extended address, so that the
    // street stands third, where addressOf looks for it.
    for (const Address& a : addresses)
        groups.add(structured(QStringLiteral("ADR"),
                              {{}, {}, a.street, a.city, a.region, a.postalCode, a.country}),
                   a.types, a.label, a.own);
    addIfFilled(card, QStringLiteral("NOTE"), note);
    if (businessCard)
        card.properties << text(ContactExtension::Book, ContactExtension::BusinessCard);
    return card;
}
