/*
 * Turns a layout and a paper size into finished pages of placed fields. The rows are laid out
 * first, either one page per row or label by label on sheets; then each page must hold some text,
 * and last the lines are fitted, which changes the faces in the placed fields. Coordinates are
 * twips from the paper's corner, and printable_ is the area that both placing and fitting measure
 * against. Nothing flows on to a further page: text pushed too low is reported as a misfit.
 */
#include "report/ReportPaginator.h"

#include "report/LineFit.h"
#include "report/ReportError.h"
#include "report/ReportFitError.h"

#include <cmath>

namespace {
constexpr double TwipsPerInch = 1440.0;
// Half a twip of slack absorbs rounding in page sizes given in points or millimetres.
constexpr double Slack = 0.5;

// Messages show two decimals: 12240 twips become "8.50".
QString inches(double twips) {
    return QString::number(twips / TwipsPerInch, 'f', 2);
}

bool hasText(const QString& text) {
    return !text.trimmed().isEmpty();
}
} // namespace

// Only a reference to the layout is kept, so the layout must outlive the paginator and stay
// unchanged while pages() runs.
ReportPaginator::ReportPaginator(const ReportLayout& layout, const QSizeF& paperTwips)
    : layout_(layout), paper_(paperTwips) {
    if (!std::isfinite(paper_.width()) || !std::isfinite(paper_.height()) || paper_.width() <= 0 ||
        paper_.height() <= 0)
        throw ReportError(QStringLiteral("The page size is not valid."));
    const QMarginsF m = layout_.margins();
    // Not normalised: with a margin past the paper's edge the area is empty, and its right and
    // bottom stay the paper's edges.
    printable_ = QRectF(m.left(), m.top(), paper_.width() - m.left(), paper_.height() - m.top());
}

// Without a data source there is one row with no texts, so the detail prints once with the texts
// on its own fields. A data source that is set but empty is an error instead.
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
    if (const auto& grid = layout_.labelGrid()) {
        result = sheets(all, *grid);
    } else {
        // With a single row, first and last are both true, so that page gets the report header and
        // the report footer.
        for (qsizetype i = 0; i < all.size(); ++i)
            result.append(page(all[i], i == 0, i == all.size() - 1));
    }
    // Checked before fitting, so a page without text is reported as such and not hidden behind
    // misfits of other pages.
    for (const ReportPage& p : std::as_const(result))
        checkSomethingPrints(p);
    fitLines(result);
    return result;
}

// Stacks the visible sections downwards in layout order, each starting where the one before it
// ends. The page footer is set aside during the loop, as its place depends on the paper's bottom
// and not on y.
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
        // The row's texts go in before the height is taken, because effectiveHeight() counts only
        // fields that have text.
        const ReportSection band =
            section.kind() == ReportSection::Detail ? filled(section, row) : section;
        place(page, band, QPointF(printable_.left(), y));
        y += band.effectiveHeight();
    }
    // The printable bottom is the paper's bottom edge: on paper 15840 twips high, a footer of 720
    // starts at 15120.
    if (footer)
        place(page, *footer,
              QPointF(printable_.left(), printable_.bottom() - footer->effectiveHeight()));
    return page;
}

// Rows fill the labels from the first free one on, in reading order, sheet after sheet.
QList<ReportPage> ReportPaginator::sheets(const QList<ReportRow>& rows,
                                          const LabelGrid& grid) const {
    const qsizetype perSheet = grid.labels.size();
    const qsizetype used = grid.first + rows.size();
    // Rounds up to whole sheets. With 10 labels per sheet, first = 3 and 8 rows, used is 11 and
    // (11 + 9) / 10 gives 2 sheets; the last row has label index 10, which is the first label of
    // the second sheet.
    QList<ReportPage> result((used + perSheet - 1) / perSheet);
    for (ReportPage& sheet : result) {
        sheet.printable = printable_;
        sheet.outlines = grid.labels;
        sheet.outlineRadius = grid.cornerRadius;
    }
    const ReportSection& detail = layout_.detail();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const qsizetype label = grid.first + i;
        // Label numbers for messages count from 1 on each sheet, since 0 means that the field is
        // not on a sheet.
        place(result[label / perSheet], filled(detail, rows[i]),
              grid.labels[label % perSheet].topLeft(), int(label % perSheet) + 1);
    }
    return result;
}

// Decides only what is stacked from the top; the page footer is refused here because page() places
// it itself.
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

// Works on a copy, so one row's texts never carry over to the next or into the layout. A field the
// row does not name keeps the text it has in the layout.
ReportSection ReportPaginator::filled(const ReportSection& detail, const ReportRow& row) {
    ReportSection band = detail;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        band.field(it.key()).text = it.value();
    return band;
}

// Hidden fields are dropped here, while blank ones are kept and passed over by the later steps.
// Boxes are not cut to the page, so fit() can still see how far one reaches out.
void ReportPaginator::place(ReportPage& page, const ReportSection& section, const QPointF& origin,
                            int label) const {
    for (const ReportField& f : section.fields()) {
        if (!f.visible)
            continue;
        const QRectF rect(origin.x() + f.left, origin.y() + f.top, f.width, f.height);
        page.fields.append(
            {section.name(), f.name, f.caption, f.text, rect, f.font, f.alignment, label});
    }
}

void ReportPaginator::checkSomethingPrints(const ReportPage& page) const {
    for (const PlacedField& f : page.fields)
        if (hasText(f.text))
            return;
    throw ReportError(
        QStringLiteral("There is nothing to print: every field of the page is empty."));
}

// ---- Fitting the lines to the paper ----

void ReportPaginator::fitLines(QList<ReportPage>& pages) const {
    // Misfits are gathered over all the pages before throwing, so the user learns of them together
    // and not one per attempt.
    QList<LineMisfit> misfits;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        for (PlacedField& f : pages[p].fields) {
            if (!hasText(f.text))
                continue;
            if (const auto reason = fit(f))
                misfits.append({int(p) + 1, f.label, f.name, f.caption, f.text, *reason});
        }
    }
    if (!misfits.isEmpty())
        throw ReportFitError(misfits, pages.size() > 1 || layout_.labelGrid());
}

// Shrinks the field's face until the line lies whole inside the printable area and its own
// box; the reason when even the smallest face does not fit.
std::optional<QString> ReportPaginator::fit(PlacedField& field) const {
    const QRectF& box = field.rect;
    // Shrinking changes the face and not the box, so it cannot help a box whose corner lies
    // outside; such a line goes straight to its own message. On paper 12240 twips wide, a left of
    // 12239.5 or more counts as beyond the edge.
    if (box.left() >= printable_.right() - Slack || box.top() >= printable_.bottom() - Slack ||
        box.left() < printable_.left() - Slack || box.top() < printable_.top() - Slack)
        return misplaced(field);
    // The paper may cut the box: one 2880 wide starting at 10800 on paper 12240 wide leaves 1440
    // for the text.
    const QRectF room = box.intersected(printable_);
    if (const auto size = LineFit::pointSizeFor(field.font, field.text, room.size())) {
        field.font.pointSize = *size;
        return std::nullopt;
    }
    return tooLarge(field, room);
}

// Repeats the tests of fit() in the same order, so a box past both edges is explained by the right
// one. What remains for the last message is a start left of or above the margins.
QString ReportPaginator::misplaced(const PlacedField& field) const {
    const QString paper = layout_.paperName();
    if (field.rect.left() >= printable_.right() - Slack)
        return QStringLiteral("it would start %1 inches from the %2's left edge%3, beyond its "
                              "right edge at %4 inches.")
            .arg(inches(field.rect.left()), paper, marginNote(true), inches(printable_.right()));
    if (field.rect.top() >= printable_.bottom() - Slack)
        return QStringLiteral("it would start %1 inches below the %2's top edge%3, beyond its "
                              "bottom edge at %4 inches.")
            .arg(inches(field.rect.top()), paper, marginNote(false), inches(printable_.bottom()));
    return QStringLiteral("it would start outside the %1's margins.").arg(paper);
}

// Height is judged before width, and for each the message tells a box cut by the paper's edge from
// one that is itself too small. The "6 pt" is plain text in the messages, so it has to be kept in
// step with LineFit::MinimumPointSize.
QString ReportPaginator::tooLarge(const PlacedField& field, const QRectF& room) const {
    const QString paper = layout_.paperName();
    const QSizeF least = LineFit::extent(field.font, LineFit::MinimumPointSize, field.text);
    const QRectF& box = field.rect;
    if (least.height() > room.height() + Slack) {
        if (box.bottom() > printable_.bottom())
            return QStringLiteral("even at 6 pt it would run past the %1's bottom edge at %2 "
                                  "inches, as it starts %3 inches below the top edge%4.")
                .arg(paper, inches(printable_.bottom()), inches(box.top()), marginNote(false));
        return QStringLiteral("even at 6 pt it is %1 inches high, but the line is %2 inches high.")
            .arg(inches(least.height()), inches(box.height()));
    }
    if (box.right() > printable_.right())
        return QStringLiteral("even at 6 pt it needs %1 inches, but it starts %2 inches from the "
                              "%3's left edge%4, only %5 inches before its right edge.")
            .arg(inches(least.width()), inches(box.left()), paper, marginNote(true),
                 inches(room.width()));
    return QStringLiteral("even at 6 pt it needs %1 inches, but the line is %2 inches wide.")
        .arg(inches(least.width()), inches(box.width()));
}

// The margin that moved the line there, when there is one.
QString ReportPaginator::marginNote(bool horizontal) const {
    // The note brings its own leading space, so the sentence closes up when there is none. A left
    // margin of 2160 gives " (left margin 1.50 inches)".
    const double margin = horizontal ? layout_.margins().left() : layout_.margins().top();
    if (margin <= 0)
        return QString();
    return QStringLiteral(" (%1 margin %2 inches)")
        .arg(horizontal ? QStringLiteral("left") : QStringLiteral("top"), inches(margin));
}
