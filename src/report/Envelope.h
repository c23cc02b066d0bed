#pragma once

#include "report/PostalAddress.h"
#include "report/PrintSizes.h"
#include "report/ReportLayout.h"

#include <optional>

// Fills rptPrintEnvelope for one address on the stored envelope, fed in landscape: the
// recipient block at 425 twips per inch of the envelope's width and height into the detail
// section, and the return address in the upper-left corner when there is one. The page header
// is 330 twips, or as tall as the return-address lines it prints, so a return address switched
// off leaves no gap. Sizes that fail PrintSizeCheck::envelopeSize are a ReportError naming the
// bad value.
class Envelope {
  public:
    static constexpr double BlockTwipsPerInch = 425;
    static constexpr double FurtherTwipsPerInch = 300;
    static constexpr double HeaderHeight = 330;

    // The sender's third line: the city line, and a short country/ZIP value two blanks after it.
    static QString returnCityState(const ReturnAddress& from);

    static ReportLayout compose(const PostalAddress& to, const PrintSizes& sizes,
                                const std::optional<ReturnAddress>& from);

  private:
    static void placeRecipient(ReportLayout& envelope, const PostalAddress& to,
                               const PrintSizes& sizes);
    static void placeReturnAddress(ReportLayout& envelope,
                                   const std::optional<ReturnAddress>& from);
};
