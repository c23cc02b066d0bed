#pragma once

#include "report/ReportField.h"
#include "report/ReportSection.h"

#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <optional>

// One row of a report's data source: the texts of detail fields, by field name.
using ReportRow = QHash<QString, QString>;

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

    // Margins in twips, measured from the paper's edges.
    QMarginsF margins() const { return margins_; }
    void setLeftMargin(double twips);
    void setTopMargin(double twips);
    void setRightMargin(double twips);
    void setBottomMargin(double twips);
    // The one further page length the printing steps set besides the left and top margins. It is
    // the right margin: the labels' 4 inches and the envelope's width × 300 twips both leave the
    // designed fields room on the page while keeping the print area as narrow as the layout.
    void setFurtherPageLength(double twips) { setRightMargin(twips); }

    // The report's own paper, or none: then the printer's current page and orientation apply.
    std::optional<QPageSize> pageSize() const { return pageSize_; }
    QPageLayout::Orientation orientation() const { return orientation_; }
    void setPage(const QPageSize& size, QPageLayout::Orientation orientation);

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
    std::optional<QPageSize> pageSize_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    std::optional<QList<ReportRow>> dataSource_;
};
