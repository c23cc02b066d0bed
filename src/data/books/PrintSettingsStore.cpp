/*
 * Loads and saves the print sizes and the return address, each through a Recordset over its own
 * table, working on the row the query opens at. Sizes left empty are skipped on saving, while
 * empty address lines are written.
 */
#include "data/books/PrintSettingsStore.h"

#include "data/db/Recordset.h"

#include <utility>

namespace {
const QString LabelWidth = QStringLiteral("z_add_label_width");
const QString LabelHeight = QStringLiteral("z_add_label_height");
const QString EnvelopeWidth = QStringLiteral("z_add_envel_width");
const QString EnvelopeHeight = QStringLiteral("z_add_envel_height");

// Keeps Null apart from an empty text: Null gives no value, an empty text gives an empty string.
std::optional<QString> line(const Recordset& row, const QString& column) {
    if (row.isNull(column))
        return std::nullopt;
    return row.text(column);
}
} // namespace

PrintSizeTexts PrintSettingsStore::sizes() const {
    Recordset sizes(db_, QStringLiteral("SELECT * FROM tblPrintSizes"));
    // Filled by position, so the order of the four columns matters.
    return {sizes.text(LabelWidth), sizes.text(LabelHeight), sizes.text(EnvelopeWidth),
            sizes.text(EnvelopeHeight)};
}

std::optional<StoredReturnAddress> PrintSettingsStore::returnAddress() const {
    Recordset mine(db_, QStringLiteral("SELECT * FROM tblMyAddress"));
    // Without a row there is no address at all, which differs from an address whose lines are all
    // Null.
    if (mine.eof())
        return std::nullopt;
    StoredReturnAddress address;
    address.name = line(mine, QStringLiteral("z_my_name"));
    address.street = line(mine, QStringLiteral("z_street_apt"));
    address.cityState = line(mine, QStringLiteral("z_city_state"));
    address.countryZip = line(mine, QStringLiteral("z_country_zip"));
    // Null is tested first and counts as no.
    address.onEnvelopes = !mine.isNull(QStringLiteral("z_show_return_YN")) &&
                          mine.yesNo(QStringLiteral("z_show_return_YN"));
    return address;
}

void PrintSettingsStore::saveSizes(const PrintSizeTexts& typed) {
    Recordset sizes(db_, QStringLiteral("SELECT * FROM tblPrintSizes"));
    // The pairs hold references, which is enough as the column names and the typed texts outlive
    // the loop. The label's top margin goes into the height column and its left margin into the
    // width column.
    const std::pair<const QString&, const QString&> fields[] = {
        {EnvelopeHeight, typed.envelopeHeight},
        {EnvelopeWidth, typed.envelopeWidth},
        {LabelHeight, typed.labelTopMargin},
        {LabelWidth, typed.labelLeftMargin},
    };
    for (const auto& [column, text] : fields) {
        // An empty box leaves the stored size as it was: with just the envelope width typed, that
        // one column is set.
        if (!text.isEmpty())
            sizes.setValue(column, text);
    }
    sizes.update();
}

void PrintSettingsStore::saveReturnAddress(const QString& name, const QString& street,
                                           const QString& cityState, bool onEnvelopes) {
    Recordset mine(db_, QStringLiteral("SELECT * FROM tblMyAddress"));
    // An empty table gets its first row here; otherwise the existing row is changed, so saving
    // again adds no second one.
    if (mine.eof())
        mine.addNew();
    // A string is always bound as text, an empty one too: an emptied box clears its line.
    mine.setValue(QStringLiteral("z_my_name"), name);
    mine.setValue(QStringLiteral("z_street_apt"), street);
    mine.setValue(QStringLiteral("z_city_state"), cityState);
    // The column z_country_zip is not set here, although returnAddress() reads it.
    mine.setValue(QStringLiteral("z_show_return_YN"), onEnvelopes);
    mine.update();
}
