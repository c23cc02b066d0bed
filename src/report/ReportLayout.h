#pragma once

#include "report/ReportField.h"
#include "report/ReportSection.h"

#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <optional>

// One row of a report's data source: the texts of detail fields, by field name.
using ReportRow = QHash<QString, QString>;

// The labels of a sheet: each label's rectangle in twips from the paper's top-left corner, in
// the order they are filled (left to right, then down), the first free one (from 0), and the
// radius of their corners, with which the preview outlines them.
struct LabelGrid {
    QList<QRectF> labels;
    qsizetype first = 0;
    double cornerRadius = 0;
};

// A report layout as data: its sections and fields, the margins and, where the report brings
// its own paper (an envelope), the page. The printing steps change it by section and field name;
// a name that the layout does not hold is a ReportError, never a silent no-op.
class ReportLayout {
  public:
    ReportLayout(const QString& name, const QString& title, QList<ReportSection> sections);

    QString name() const { return name_; }
    // The caption of the preview window that shows the report.
    QString title() const { return title_; }

    const QList<ReportSection>& sections() const { return sections_; }
    ReportSection& section(const QString& name);
    const ReportSection& section(const QString& name) const;
    ReportField& field(const QString& section, const QString& field);
    const ReportField& field(const QString& section, const QString& field) const;

    void setSectionHeight(const QString& section, double twips);
    void setSectionVisible(const QString& section, bool visible);
    void setFieldText(const QString& section, const QString& field, const QString& text);
    void setFieldLeft(const QString& section, const QString& field, double twips);
    void setFieldTop(const QString& section, const QString& field, double twips);
    void setFieldVisible(const QString& section, const QString& field, bool visible);
    double fieldTop(const QString& section, const QString& field) const;

    // The left and top margins in twips, measured from the paper's edges. The lines reach to the
    // paper's right and bottom edges; nothing else bounds them.
    QMarginsF margins() const { return margins_; }
    void setLeftMargin(double twips);
    void setTopMargin(double twips);
    // The one further page length the printing steps set besides the left and top margins: the
    // width the report was designed on. It bounds no line: taken as a right margin, it cut the
    // label past a 2.5-inch left margin and the envelope's block on envelopes narrower than 7
    // inches, where the paper still had room for them.
    double reportWidth() const { return reportWidth_; }
    void setFurtherPageLength(double twips);

    // The report's own paper, or none: then the printer's current page and orientation apply.
    std::optional<QPageSize> pageSize() const { return pageSize_; }
    QPageLayout::Orientation orientation() const { return orientation_; }
    // What the paper is called when a line does not fit on it: "paper", or "envelope".
    QString paperName() const { return paperName_; }
    void setPage(const QPageSize& size, QPageLayout::Orientation orientation,
                 const QString& paperName = QStringLiteral("paper"));

    // On a sheet of labels the detail prints once per row into the next free label, each
    // field placed from the label's top-left corner, and as many sheets as the rows need.
    const std::optional<LabelGrid>& labelGrid() const { return labelGrid_; }
    void setLabelGrid(const LabelGrid& grid);

    // The data source: the detail section prints once per row, one page each, with the row's
    // texts. Without a data source the detail prints once with the texts set on its fields.
    const std::optional<QList<ReportRow>>& dataSource() const { return dataSource_; }
    void setDataSource(const QList<ReportRow>& rows);
    void clearDataSource() { dataSource_.reset(); }
    // The section the data source fills.
    const ReportSection& detail() const;

  private:
    static double checkedLength(double twips, const QString& what);

    QString name_;
    QString title_;
    QList<ReportSection> sections_;
    QMarginsF margins_;
    double reportWidth_ = 0;
    std::optional<QPageSize> pageSize_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QString paperName_ = QStringLiteral("paper");
    std::optional<LabelGrid> labelGrid_;
    std::optional<QList<ReportRow>> dataSource_;
};
