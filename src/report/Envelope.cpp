/*
 * Lays out one recipient and an optional return address on an envelope page. The sizes are checked
 * before anything is built; then come the page and margins, the recipient block and the return
 * address. The recipient's place follows from the envelope's size, while the return lines sit at
 * fixed steps in the header. Both blocks reach their fields through the name arrays, whose order
 * is the order of the lines from top to bottom.
 */
#include "report/Envelope.h"

#include "report/AddressLabel.h"
#include "report/PrintLayouts.h"
#include "report/ReportError.h"

#include <QPageSize>
#include <QSizeF>

namespace {
const QString Header = QStringLiteral("rptHeader");
const QString Body = QStringLiteral("rptBody");
const char* const RecipientFields[] = {"txtAddName2", "txtStreetApt2", "txtCityState2",
                                       "txtCountryZip2"};
const char* const ReturnFields[] = {"txtMyName", "txtMyStreetApt", "txtMyCityState",
                                    "txtMyCountryZip"};
// Twips from one line's top to the next: 285 is 14.25 points, 288 is 14.4 points.
constexpr double RecipientLineStep = 285;
constexpr double ReturnLineStep = 288;
constexpr qsizetype ShortCountryZip = 7;
} // namespace

QString Envelope::returnCityState(const ReturnAddress& from) {
    // "10001" has five characters and joins the city line; "USA 10001" has nine, so the city line
    // stands alone, as it does without a value.
    if (from.countryZip && from.countryZip->size() < ShortCountryZip)
        return from.cityState + QStringLiteral("  ") + *from.countryZip;
    return from.cityState;
}

ReportLayout Envelope::compose(const PostalAddress& to, const PrintSizes& sizes,
                               const std::optional<ReturnAddress>& from) {
    if (const auto problem = PrintSizeCheck::envelopeSize(sizes))
        throw ReportError(problem->message);
    ReportLayout envelope = PrintLayouts::rptPrintEnvelope();
    // The envelope is fed long side first: its width runs across the landscape page.
    envelope.setPage(QPageSize(QSizeF(sizes.envelopeHeight, sizes.envelopeWidth), QPageSize::Inch,
                               QString(), QPageSize::ExactMatch),
                     QPageLayout::Landscape, QStringLiteral("envelope"));
    envelope.setLeftMargin(0);
    envelope.setTopMargin(0);
    // An envelope 9.5 inches wide gives 9.5 * 300 = 2850 twips.
    envelope.setFurtherPageLength(
        PrintSizeCheck::roundTwips(sizes.envelopeWidth * FurtherTwipsPerInch));
    placeRecipient(envelope, to, sizes);
    envelope.setSectionHeight(Header, HeaderHeight);
    placeReturnAddress(envelope, from);
    return envelope;
}

void Envelope::placeRecipient(ReportLayout& envelope, const PostalAddress& to,
                              const PrintSizes& sizes) {
    // For 9.5 by 4.125 inches the block starts at x = 4037.5 and y = 1753.125 twips, and its
    // fourth line lies 3 * 285 = 855 twips lower.
    const double x = sizes.envelopeWidth * BlockTwipsPerInch;
    const double y = sizes.envelopeHeight * BlockTwipsPerInch;
    for (int line = 0; line < 4; ++line) {
        const QString field = QLatin1String(RecipientFields[line]);
        envelope.setFieldLeft(Body, field, x);
        envelope.setFieldTop(Body, field, y + line * RecipientLineStep);
    }
    envelope.setFieldText(Body, QLatin1String(RecipientFields[0]), to.name);
    envelope.setFieldText(Body, QLatin1String(RecipientFields[1]), to.street);
    // The ZIP is already part of this third line, so the fourth field is moved above but gets no
    // text here.
    envelope.setFieldText(Body, QLatin1String(RecipientFields[2]), AddressLabel::cityStateZip(to));
}

void Envelope::placeReturnAddress(ReportLayout& envelope,
                                  const std::optional<ReturnAddress>& from) {
    if (from) {
        envelope.setFieldText(Header, QLatin1String(ReturnFields[0]), from->name);
        envelope.setFieldText(Header, QLatin1String(ReturnFields[1]), from->street);
        envelope.setFieldText(Header, QLatin1String(ReturnFields[2]), returnCityState(*from));
    } else {
        // Without a return address all four fields get an empty text, which replaces whatever the
        // layout brings along.
        for (const char* field : ReturnFields)
            envelope.setFieldText(Header, QLatin1String(field), QString());
    }
    // The tops are set in both cases: 0, 288, 576 and 864 twips.
    for (int line = 0; line < 4; ++line)
        envelope.setFieldTop(Header, QLatin1String(ReturnFields[line]), line * ReturnLineStep);
}
