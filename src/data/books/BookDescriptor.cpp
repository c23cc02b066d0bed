/*
 * Describes the six books as constant data, from which BookStore builds its SQL, its list lines
 * and its encryption without code for a single book. A field with a key column is encrypted, and
 * one with a message is required; the order of the fields is the order of their checks and of the
 * columns written. Sort and line columns name plain fields, because the list query reads stored
 * text without decrypting it. The Books functions hand out references and pointers to these shared
 * constants, which callers do not own.
 */
#include "data/books/BookDescriptor.h"

// Letter case is ignored, so "Z_B" finds z_b. Key columns are not fields: z_e of PasswordsBook
// gives nullptr, which BookStore::sealedQuery() turns into an exception. The pointer leads into
// this descriptor's own list.
const FieldDescriptor* BookDescriptor::field(const QString& column) const {
    for (const FieldDescriptor& f : fields) {
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

QStringList BookDescriptor::controls() const {
    QStringList names;
    for (const FieldDescriptor& f : fields)
        names << f.control;
    return names;
}

namespace {

// Required fields of one book can share a message that names them together. These strings must
// stay above the books, which copy them: objects in one source file are constructed in the order
// they are written. For the same reason, static initialisers in other files must not rely on the
// books being ready.
const QString PasswordsMissing =
    QStringLiteral("Please enter a Password, username, and title / URL.");
const QString PhoneMissing = QStringLiteral("Please enter a phone number and description.");
const QString EmailMissing = QStringLiteral("Please enter an email address and name.");
const QString NameMissing =
    QStringLiteral("Please enter a first and last name of your business contact.");
const QString NoteMissing = QStringLiteral("Please enter a title and a note.");

// clang-format off
const BookDescriptor PasswordsBook{
    1, QStringLiteral("tbl_A"), QStringLiteral("z_c"), {QStringLiteral("z_c")}, {},
    {
        {"z_c", "txtURL", "title / URL", PasswordsMissing, {}},
        {"z_a", "txtUserName", "user name", PasswordsMissing, "z_f"},
        {"z_b", "txtPassword", "password", PasswordsMissing, "z_e"},
        {"z_d", "txtPasswordComment", "comment", {}, {}},
    },
    {}};

// The values are number, table, sort column, line columns, separator, fields and spare keys; in a
// field they are column, control, name, message and key column. So z_b is required and encrypted
// under the key in z_e, while z_d may be empty but is encrypted all the same.
const BookDescriptor PhoneBook{
    2, QStringLiteral("tbl_B"), QStringLiteral("z_a"), {QStringLiteral("z_a")}, {},
    {
        {"z_a", "txtPhoneDescription", "description", PhoneMissing, {}},
        {"z_b", "txtPhone", "phone number", PhoneMissing, "z_e"},
        {"z_d", "txtPhoneComments", "comment", {}, "z_f"},
    },
    {}};

// Column names do not carry over between tables: the key of z_b is in z_c here, but in z_e in
// PhoneBook.
const BookDescriptor EmailList{
    3, QStringLiteral("tbl_C"), QStringLiteral("z_a"), {QStringLiteral("z_a")}, {},
    {
        {"z_a", "txtEmailTitle", "name", EmailMissing, {}},
        {"z_b", "txtEmailAddress", "e-mail address", EmailMissing, "z_c"},
        {"z_d", "txtEmailComments", "comment", {}, "z_f"},
    },
    {}};

// Each required field has a message of its own, so the order here decides which one is shown
// first. A save writes 13 columns: the eight fields, the keys of the four encrypted ones, and z_j,
// which gets a fresh key though no field uses it.
const BookDescriptor AddressBook{
    4, QStringLiteral("tbl_D"), QStringLiteral("z_a"), {QStringLiteral("z_a")}, {},
    {
        {"z_a", "txtAddressTitle", "description", "Please enter a title/description for the address.", {}},
        {"z_g", "txtAddressFName", "addressee", "Please enter an Addressee name.", "z_k"},
        {"z_b", "txtAddressStreet", "street", "Please enter a street address.", "z_h"},
        {"z_c", "txtAddressCity", "city", "Please enter a city name.", {}},
        {"z_n", "txtAddressState", "state or province", "Please enter a state or province name.", {}},
        {"z_e", "txtAddressZIP", "ZIP or postal code", "Please enter a postal code.", "z_m"},
        {"z_f", "txtAddressCountry", "country", {}, {}},
        {"z_d", "txtAddressComment", "comment", {}, "z_i"},
    },
    {QStringLiteral("z_j")}};

// The list line puts the last name first, as in "Doe , Jane", although the first name is checked
// first. Sorting uses z_LName alone; equal last names follow their ids, not the first names.
// Nothing in this book is encrypted.
const BookDescriptor BusinessCards{
    5, QStringLiteral("tblBusinessCards"), QStringLiteral("z_LName"),
    {QStringLiteral("z_LName"), QStringLiteral("z_FName")}, QStringLiteral(" , "),
    {
        {"z_FName", "txtBusinessFName", "first name", NameMissing, {}},
        {"z_LName", "txtBusinessLName", "last name", NameMissing, {}},
        {"z_Suffix", "txtBusinessSuffix", "suffix", {}, {}},
        {"z_Title", "txtBusinessTitle", "title", {}, {}},
        {"z_SubTitle", "txtBusinessSubTitle", "sub title", {}, {}},
        {"z_Company", "txtBusinessCompany", "company", {}, {}},
        {"z_Street", "txtBusinessStreet", "street", {}, {}},
        {"z_City", "txtBusinessCity", "city", {}, {}},
        {"z_State", "txtBusinessState", "state", {}, {}},
        {"z_ZIP", "txtBusinessZIP", "postal code", {}, {}},
        {"z_Email", "txtBusinessEmail", "e-mail", {}, {}},
        {"z_Phone", "txtBusinessPhone", "phone", {}, {}},
        {"z_Fax", "txtBusinessFax", "fax", {}, {}},
        {"z_Cell", "txtBusinessCell", "cell", {}, {}},
        {"z_Comment", "txtBusinessComment", "comment", {}, {}},
    },
    {}};

// Only the title and the note are required, and all three fields, the date included, are stored as
// plain text.
const BookDescriptor Notes{
    6, QStringLiteral("tblNotes"), QStringLiteral("z_Title"), {QStringLiteral("z_Title")}, {},
    {
        {"z_Title", "txtNoteTitle", "title", NoteMissing, {}},
        {"z_Note", "txtNotesNote", "note", NoteMissing, {}},
        {"z_Date", "txtNoteDate", "date", {}, {}},
    },
    {}};
// clang-format on

} // namespace

const BookDescriptor& Books::passwords() {
    return PasswordsBook;
}
const BookDescriptor& Books::phones() {
    return PhoneBook;
}
const BookDescriptor& Books::emails() {
    return EmailList;
}
const BookDescriptor& Books::addresses() {
    return AddressBook;
}
const BookDescriptor& Books::businessCards() {
    return BusinessCards;
}
const BookDescriptor& Books::notes() {
    return Notes;
}

const QList<const BookDescriptor*>& Books::all() {
    // The order must follow the numbers in the descriptors, because byNumber() uses number - 1 as
    // the index.
    static const QList<const BookDescriptor*> books = {&PasswordsBook, &PhoneBook,     &EmailList,
                                                       &AddressBook,   &BusinessCards, &Notes};
    return books;
}

const BookDescriptor* Books::byNumber(int number) {
    // 3 gives index 2, the EmailList; 0 and 7 fail the range check, which must come before at().
    return number >= 1 && number <= all().size() ? all().at(number - 1) : nullptr;
}
