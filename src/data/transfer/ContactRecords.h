#pragma once

#include "data/books/BookRecord.h"

#include <QList>
#include <optional>

struct Contact;

// The records a contact gives each of the four contact books, before any check:
// - phone book: one per telephone number, described as the name and the number's kind;
// - e-mail list: one per address, named by the contact;
// - address book: one per postal address, addressed to the contact and described as the name
//   and the address's kind;
// - business cards: one for a contact with an organisation or a title, filled from the name
//   parts, title, organisation, the first work (else first) address, the preferred (else first)
//   e-mail address, the work phone, the fax and the mobile number.
// The contact's note is the comment of each. Texts that a one-line box shows have their line
// breaks turned into ", ". A contact that this program exported from a business card gives
// only its card back.
namespace ContactRecords {

QList<BookRecord> phones(const Contact& contact);
QList<BookRecord> emails(const Contact& contact);
QList<BookRecord> addresses(const Contact& contact);
std::optional<BookRecord> businessCard(const Contact& contact);

} // namespace ContactRecords
