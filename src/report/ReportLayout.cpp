/*
 * Holds a report's sections, margins, paper, label grid and rows, and guards each change before it
 * is stored. Setters for fields and sections go through the lookups by name, which throw a
 * ReportError for an unknown name. The other setters check their whole argument first and assign
 * last, so a refused value leaves the earlier state in place. The paginator later reads the layout
 * and relies on these checks, such as a grid having at least one label.
 */
#include "report/ReportLayout.h"

#include "report/ReportError.h"

#include <cmath>

ReportLayout::ReportLayout(const QString& name, const QString& title, QList<ReportSection> sections)
    : name_(name), title_(title), sections_(std::move(sections)) {}

// Compares names exactly and returns the first match, as a reference into sections_, so changes
// made through it alter the layout itself.
ReportSection& ReportLayout::section(const QString& name) {
    for (ReportSection& s : sections_)
        if (s.name() == name)
            return s;
    throw ReportError(QStringLiteral("Report %1 has no section named %2.").arg(name_, name));
}

const ReportSection& ReportLayout::section(const QString& name) const {
    // The cast only reuses the search above, which changes nothing; the result is const again for
    // the caller.
    return const_cast<ReportLayout*>(this)->section(name);
}

ReportField& ReportLayout::field(const QString& section, const QString& field) {
    return this->section(section).field(field);
}

const ReportField& ReportLayout::field(const QString& section, const QString& field) const {
    return this->section(section).field(field);
}

// The first section of kind Detail in list order is taken; any later one is not looked at here.
const ReportSection& ReportLayout::detail() const {
    for (const ReportSection& s : sections_)
        if (s.kind() == ReportSection::Detail)
            return s;
    throw ReportError(QStringLiteral("Report %1 has no detail section.").arg(name_));
}

// Stops NaN and infinity but lets negative values through, unlike checkedDistance, so a field may
// be set left of or above its section's origin. Whether it then fits is decided when the pages are
// made.
double ReportLayout::checkedLength(double twips, const QString& what) {
    if (!std::isfinite(twips))
        throw ReportError(QStringLiteral("The %1 is not a number.").arg(what));
    return twips;
}

void ReportLayout::setSectionHeight(const QString& section, double twips) {
    this->section(section).setHeight(twips);
}

void ReportLayout::setSectionVisible(const QString& section, bool visible) {
    this->section(section).setVisible(visible);
}

void ReportLayout::setFieldText(const QString& section, const QString& field, const QString& text) {
    this->field(section, field).text = text;
}

void ReportLayout::setFieldLeft(const QString& section, const QString& field, double twips) {
    this->field(section, field).left = checkedLength(twips, QStringLiteral("left of ") + field);
}

void ReportLayout::setFieldTop(const QString& section, const QString& field, double twips) {
    this->field(section, field).top = checkedLength(twips, QStringLiteral("top of ") + field);
}

void ReportLayout::setFieldVisible(const QString& section, const QString& field, bool visible) {
    this->field(section, field).visible = visible;
}

double ReportLayout::fieldTop(const QString& section, const QString& field) const {
    return this->field(section, field).top;
}

namespace {
double checkedDistance(double twips, const char* which) {
    if (!std::isfinite(twips) || twips < 0)
        throw ReportError(QStringLiteral("The %1 %2 is not a valid length.")
                              .arg(QLatin1String(which))
                              .arg(twips));
    return twips;
}
} // namespace

void ReportLayout::setLeftMargin(double twips) {
    margins_.setLeft(checkedDistance(twips, "left margin"));
}
void ReportLayout::setTopMargin(double twips) {
    margins_.setTop(checkedDistance(twips, "top margin"));
}
void ReportLayout::setFurtherPageLength(double twips) {
    reportWidth_ = checkedDistance(twips, "further page length");
}

// The orientation given here counts only together with this size: while no size is set, the
// renderer takes both from the device.
void ReportLayout::setPage(const QPageSize& size, QPageLayout::Orientation orientation,
                           const QString& paperName) {
    if (!size.isValid())
        throw ReportError(
            QStringLiteral("Report %1 was given a page size that is not valid.").arg(name_));
    pageSize_ = size;
    orientation_ = orientation;
    paperName_ = paperName;
}

void ReportLayout::setLabelGrid(const LabelGrid& grid) {
    // The paginator divides by the number of labels, so an empty grid must not get past this
    // point.
    if (grid.labels.isEmpty())
        throw ReportError(QStringLiteral("Report %1 was given a sheet without labels.").arg(name_));
    // The index runs from 0 but the message counts from 1: with 10 labels, 0 to 9 are accepted and
    // the user reads "from 1 to 10".
    if (grid.first < 0 || grid.first >= grid.labels.size())
        throw ReportError(
            QStringLiteral("The first free label must be from 1 to %1.").arg(grid.labels.size()));
    labelGrid_ = grid;
}

// Needs a detail section even for an empty list. An empty list is stored as it is, and the
// paginator refuses it when the pages are made.
void ReportLayout::setDataSource(const QList<ReportRow>& rows) {
    const ReportSection& body = detail();
    for (const ReportRow& row : rows)
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            body.field(it.key()); // an unknown name fails here, not half-way through printing
    dataSource_ = rows;
}
