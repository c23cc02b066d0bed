#pragma once

#include "report/ReportLayout.h"
#include "report/ReportPage.h"

#include <QList>
#include <QSizeF>
#include <optional>

// Places a layout's sections and fields on pages of a given paper size, in twips, and makes
// every line fit its paper. The detail prints once per data row, one page each; the report
// header on the first page, the report footer after the last detail, the page header at the top
// and the page footer at the foot of every page. On a sheet of labels only the detail prints,
// once per label. A line that does not fit in its own face is shrunk down to 6 pt; a line that
// does not fit even then fails the whole report with a ReportFitError naming it.
class ReportPaginator {
  public:
    ReportPaginator(const ReportLayout& layout, const QSizeF& paperTwips);

    QList<ReportPage> pages() const;

  private:
    QList<ReportRow> rows() const;
    ReportPage page(const ReportRow& row, bool first, bool last) const;
    QList<ReportPage> sheets(const QList<ReportRow>& rows, const LabelGrid& grid) const;
    static bool printsInFlow(const ReportSection& section, bool first, bool last);
    static ReportSection filled(const ReportSection& detail, const ReportRow& row);
    void place(ReportPage& page, const ReportSection& section, const QPointF& origin,
               int label = 0) const;
    void checkSomethingPrints(const ReportPage& page) const;

    void fitLines(QList<ReportPage>& pages) const;
    std::optional<QString> fit(PlacedField& field) const;
    QString misplaced(const PlacedField& field) const;
    QString tooLarge(const PlacedField& field, const QRectF& room) const;
    QString marginNote(bool horizontal) const;

    const ReportLayout& layout_;
    QSizeF paper_;
    QRectF printable_;
};
