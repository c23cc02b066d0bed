#pragma once

#include "report/PostalAddress.h"
#include "report/PrintSizes.h"
#include "report/ReportLayout.h"

#include <QList>

// Fills rptPrintLabel for one address, or for every address of the book. Sizes that fail
// PrintSizeCheck::labelMargins are a ReportError naming the bad value.
class AddressLabel {
  public:
    static constexpr double FurtherPageLength = 5760; // twips: 4 inches

    // The third line: city, a comma and a blank, state, three blanks, ZIP. A Null city or
    // state contributes nothing; the separators stay.
    static QString cityStateZip(const PostalAddress& address);

    // The texts of the label's three lines for an address, as a row of a data source.
    static ReportRow row(const PostalAddress& address);

    static ReportLayout single(const PostalAddress& address, const PrintSizes& sizes);
    // One label per address, in the order given, each laid out as a single label.
    static ReportLayout all(const QList<PostalAddress>& addresses, const PrintSizes& sizes);

  private:
    static ReportLayout withMargins(const PrintSizes& sizes);
};
