/*
 * Composes a contact's display lines from its record in one pass, with prefixed() leaving out the
 * prefix where the column is Null.
 */
#include "ui/books/BusinessCard.h"

namespace {

// Empty for a Null column, else the prefix and the text.
QString prefixed(const BookRecord& record, const QString& column, const QString& prefix) {
    return record.isNull(column) ? QString() : prefix + record.text(column);
}

} // namespace

BusinessCard BusinessCard::of(const BookRecord& r) {
    BusinessCard card;
    card.name = r.text("z_FName") + u' ' + r.text("z_LName");
    // The comma comes only with a suffix: "Ann", "Lee" and "Jr." give "Ann Lee, Jr.", without it
    // "Ann Lee".
    if (!r.text("z_Suffix").isEmpty())
        card.name += QStringLiteral(", ") + r.text("z_Suffix");
    card.title = r.text("z_Title");
    card.subTitle = r.text("z_SubTitle");
    card.company = r.text("z_Company");
    card.street = r.text("z_Street");
    // The separators stay even when all three parts are empty.
    card.cityStateZip =
        r.text("z_City") + QStringLiteral(", ") + r.text("z_State") + u' ' + r.text("z_ZIP");
    // Not through prefixed(), so a Null phone still shows its prefix.
    card.phone = QStringLiteral("Phone: ") + r.text("z_Phone");
    card.cell = prefixed(r, QStringLiteral("z_Cell"), QStringLiteral("Cell:  "));
    card.email = prefixed(r, QStringLiteral("z_Email"), QString());
    card.fax = prefixed(r, QStringLiteral("z_Fax"), QStringLiteral("Fax:   "));
    return card;
}
