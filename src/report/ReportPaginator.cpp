#include "report/ReportPaginator.h"

#include "report/ReportError.h"

#include <cmath>

namespace {
constexpr double TwipsPerInch = 1440.0;
// Half a twip of slack absorbs rounding in page sizes given in points or millimetres.
constexpr double Slack = 0.5;

QString inches(double twips) {
    return QString::number(twips / TwipsPerInch, 'f', 2);
}
} // namespace

ReportPaginator::ReportPaginator(const ReportLayout& layout, const QSizeF& paperTwips)
    : layout_(layout), paper_(paperTwips) {
    if (!std::isfinite(paper_.width()) || !std::isfinite(paper_.height()) || paper_.width() <= 0 ||
        paper_.height() <= 0)
        throw ReportError(QStringLiteral("The page size is not valid."));
    const QMarginsF m = layout_.margins();
    printable_ = QRectF(m.left(), m.top(), paper_.width() - m.left() - m.right(),
                        paper_.height() - m.top() - m.bottom());
    if (printable_.width() <= 0 || printable_.height() <= 0)
        throw ReportError(QStringLiteral("The margins leave no room to print on a page of %1 × %2 "
                                         "inches.")
                              .arg(inches(paper_.width()), inches(paper_.height())));
}

QList<ReportRow> ReportPaginator::rows() const {
    if (!layout_.dataSource())
        return {ReportRow()};
    if (layout_.dataSource()->isEmpty())
        throw ReportError(QStringLiteral("There is nothing to print: the report has no rows."));
    return *layout_.dataSource();
}

QList<ReportPage> ReportPaginator::pages() const {
    const QList<ReportRow> all = rows();
    QList<ReportPage> result;
    for (qsizetype i = 0; i < all.size(); ++i)
        result.append(page(all[i], i == 0, i == all.size() - 1));
    return result;
}

ReportPage ReportPaginator::page(const ReportRow& row, bool first, bool last) const {
    ReportPage page;
    page.printable = printable_;
    double y = printable_.top();
    const ReportSection* footer = nullptr;
    for (const ReportSection& section : layout_.sections()) {
        if (!section.isVisible())
            continue;
        if (section.kind() == ReportSection::PageFooter) {
            footer = &section;
            continue;
        }
        if (!printsInFlow(section, first, last))
            continue;
        const ReportSection band =
            section.kind() == ReportSection::Detail ? filled(section, row) : section;
        place(page, band, y);
        y += band.effectiveHeight();
    }
    if (footer) {
        checkFits(y + footer->effectiveHeight());
        place(page, *footer, printable_.bottom() - footer->effectiveHeight());
    } else {
        checkFits(y);
    }
    checkSomethingPrints(page);
    return page;
}

bool ReportPaginator::printsInFlow(const ReportSection& section, bool first, bool last) {
    switch (section.kind()) {
    case ReportSection::ReportHeader:
        return first;
    case ReportSection::ReportFooter:
        return last;
    case ReportSection::PageFooter:
        return false;
    case ReportSection::PageHeader:
    case ReportSection::Detail:
        break;
    }
    return true;
}

ReportSection ReportPaginator::filled(const ReportSection& detail, const ReportRow& row) {
    ReportSection band = detail;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        band.field(it.key()).text = it.value();
    return band;
}

void ReportPaginator::place(ReportPage& page, const ReportSection& section, double top) const {
    for (const ReportField& f : section.fields()) {
        if (!f.visible)
            continue;
        const QRectF rect(printable_.left() + f.left, top + f.top, f.width, f.height);
        if (!f.text.trimmed().isEmpty() && rect.left() >= printable_.right() - Slack)
            throw ReportError(
                QStringLiteral("The page is too narrow for the report: %1 would start %2 inches "
                               "from the paper's left edge, beyond the right margin at %3 inches.")
                    .arg(f.name, inches(rect.left()), inches(printable_.right())));
        page.fields.append({section.name(), f.name, f.text, rect, f.font, f.alignment});
    }
}

void ReportPaginator::checkFits(double bottom) const {
    if (bottom > printable_.bottom() + Slack)
        throw ReportError(QStringLiteral("The page is too short for the report: it needs %1 inches "
                                         "from the paper's top edge, but the bottom margin begins "
                                         "at %2 inches.")
                              .arg(inches(bottom), inches(printable_.bottom())));
}

void ReportPaginator::checkSomethingPrints(const ReportPage& page) const {
    for (const PlacedField& f : page.fields)
        if (!f.text.trimmed().isEmpty())
            return;
    throw ReportError(
        QStringLiteral("There is nothing to print: every field of the page is empty."));
}
