#pragma once

#include "report/ReportLayout.h"
#include "report/ReportPage.h"

#include <QList>
#include <QSizeF>

// Places a layout's sections and fields on pages of a given paper size, in twips. The detail
// prints once per data row, one page each; the report header on the first page, the report
// footer after the last detail, the page header at the top and the page footer at the foot of
// every page. Sections grow to hold their visible fields.
class ReportPaginator {
  public:
    ReportPaginator(const ReportLayout& layout, const QSizeF& paperTwips);

    QList<ReportPage> pages() const;

  private:
    QList<ReportRow> rows() const;
    ReportPage page(const ReportRow& row, bool first, bool last) const;
    static bool printsInFlow(const ReportSection& section, bool first, bool last);
    static ReportSection filled(const ReportSection& detail, const ReportRow& row);
    void place(ReportPage& page, const ReportSection& section, double top) const;
    void checkFits(double bottom) const;
    void checkSomethingPrints(const ReportPage& page) const;

    const ReportLayout& layout_;
    QSizeF paper_;
    QRectF printable_;
};
