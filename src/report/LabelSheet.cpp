/*
 * Prints addresses on sheets of a given label product. A layout for one label is made first, with
 * the line positions worked out from the label's size; the label rectangles and one row per
 * address are then attached to it. The fields start as copies of the single label's, so everything
 * but their place and size comes from there.
 */
#include "report/LabelSheet.h"

#include "report/AddressLabel.h"
#include "report/PrintLayouts.h"
#include "report/ReportError.h"

#include <algorithm>

namespace {
const QString Body = QStringLiteral("rptBody");
const char* const Lines[] = {"txtLabelName", "txtLabelStreetApt", "txtLabelCityState"};
constexpr int LineCount = int(std::size(Lines));
} // namespace

ReportLayout LabelSheet::layoutFor(const LabelTemplate& product) {
    const double margin = product.markupMargin;
    const QSizeF inside = product.label - QSizeF(2 * margin, 2 * margin);
    if (inside.width() <= 0 || inside.height() <= 0)
        throw ReportError(QStringLiteral("The labels of %1 leave no room inside their margins.")
                              .arg(product.key()));
    // The lines move closer once the room is lower than 3 * 288 = 864 twips. A label 1440 high
    // with a margin of 72 has 1296 inside: step 288, top 72 + (1296 - 864) / 2 = 288. One 720 high
    // has 576 inside: step 192, top 72.
    const double step = std::min(LineStep, inside.height() / LineCount);
    const double top = margin + (inside.height() - LineCount * step) / 2;
    const ReportLayout designed = PrintLayouts::rptPrintLabel();
    QList<ReportField> fields;
    for (int line = 0; line < LineCount; ++line) {
        ReportField field = designed.field(Body, QLatin1String(Lines[line]));
        field.left = margin;
        field.top = top + line * step;
        field.width = inside.width();
        field.height = step;
        fields.append(field);
    }
    ReportLayout sheet(
        QStringLiteral("rptLabelSheet"), designed.title(),
        {ReportSection(ReportSection::Detail, Body, product.label.height(), fields)});
    sheet.setPage(product.pageSize(), QPageLayout::Portrait, QStringLiteral("sheet"));
    return sheet;
}

ReportLayout LabelSheet::compose(const QList<PostalAddress>& addresses,
                                 const LabelTemplate& product, int firstLabel) {
    ReportLayout sheet = layoutFor(product);
    // firstLabel counts from 1 but the grid from 0, so label 1 is passed as 0.
    sheet.setLabelGrid({product.labelRects(), firstLabel - 1, product.cornerRadius});
    QList<ReportRow> rows;
    rows.reserve(addresses.size());
    for (const PostalAddress& address : addresses)
        rows.append(AddressLabel::row(address));
    sheet.setDataSource(rows);
    return sheet;
}
