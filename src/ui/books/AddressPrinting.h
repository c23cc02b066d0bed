#pragma once

#include "data/books/PrintSettingsStore.h"
#include "report/PostalAddress.h"
#include "report/PrintSizes.h"

#include <optional>

class BookRecord;
class Context;
class ReportLayout;

// What the address book's print buttons show: the stored print settings and the book's records
// made into the label and envelope reports, checked against the paper and handed to the preview.
// Every failure is an exception whose text can be shown as it is.
class AddressPrinting {
  public:
    explicit AddressPrinting(Context& context) : context_(context) {}

    // Labels for the address with the id, or for every address of the book when "Print all
    // addresses to labels" is ticked: on the label sheet chosen in Print Features from its first
    // free label, or one label per page.
    ReportLayout labels(std::optional<qint64> selected) const;
    ReportLayout envelope(qint64 id) const;
    // Checks that the report fits the paper it will print on, then shows it without blocking.
    void preview(const ReportLayout& report) const;

    // A stored size that is not a number becomes NaN, which the reports refuse by name.
    static PrintSizes sizes(const PrintSizeTexts& stored);
    // The printed lines of an address; a line whose cipher text cannot be read stops printing.
    static PostalAddress postalAddress(const BookRecord& address);
    // No return address when none was ever saved or it is switched off; a Null line is empty.
    static std::optional<ReturnAddress>
    returnAddress(const std::optional<StoredReturnAddress>& mine);

    // The text of a failure, for the message that reports it: what went wrong, and what the
    // user can do about it where there is something.
    static QString reason(const std::exception& error);

  private:
    BookRecord address(qint64 id) const;

    Context& context_;
};
