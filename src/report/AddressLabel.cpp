/*
 * Puts addresses on the single-label layout, as fixed field texts for one address or as a data
 * source with one row for each of many. Both ways start from the same layout with its margins set
 * and build the third line with the same function, so the texts agree. The field names tie the
 * texts to the layout and must match its fields.
 */
#include "report/AddressLabel.h"

#include "report/PrintLayouts.h"
#include "report/ReportError.h"

namespace {
const QString Body = QStringLiteral("rptBody");
const QString Name = QStringLiteral("txtLabelName");
const QString Street = QStringLiteral("txtLabelStreetApt");
const QString CityState = QStringLiteral("txtLabelCityState");
constexpr double TwipsPerInch = 1440;
} // namespace

// Austin, TX and 78701 give "Austin, TX   78701"; with all three empty, a comma and four blanks
// remain.
QString AddressLabel::cityStateZip(const PostalAddress& address) {
    return address.city + QStringLiteral(", ") + address.state + QStringLiteral("   ") +
           address.zip;
}

ReportRow AddressLabel::row(const PostalAddress& address) {
    return {{Name, address.name}, {Street, address.street}, {CityState, cityStateZip(address)}};
}

ReportLayout AddressLabel::withMargins(const PrintSizes& sizes) {
    if (const auto problem = PrintSizeCheck::labelMargins(sizes))
        throw ReportError(problem->message);
    ReportLayout label = PrintLayouts::rptPrintLabel();
    // The margins are stored in inches: 0.5 becomes 0.5 * 1440 = 720 twips.
    label.setLeftMargin(PrintSizeCheck::roundTwips(sizes.labelLeftMargin * TwipsPerInch));
    label.setTopMargin(PrintSizeCheck::roundTwips(sizes.labelTopMargin * TwipsPerInch));
    label.setFurtherPageLength(FurtherPageLength);
    return label;
}

ReportLayout AddressLabel::single(const PostalAddress& address, const PrintSizes& sizes) {
    ReportLayout label = withMargins(sizes);
    label.setFieldText(Body, Name, address.name);
    label.setFieldText(Body, Street, address.street);
    label.setFieldText(Body, CityState, cityStateZip(address));
    return label;
}

ReportLayout AddressLabel::all(const QList<PostalAddress>& addresses, const PrintSizes& sizes) {
    ReportLayout label = withMargins(sizes);
    QList<ReportRow> rows;
    rows.reserve(addresses.size());
    for (const PostalAddress& address : addresses)
        rows.append(row(address));
    label.setDataSource(rows);
    return label;
}
