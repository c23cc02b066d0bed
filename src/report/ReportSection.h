#pragma once

#include "report/ReportField.h"

#include <QList>
#include <QString>

// A band of a report layout. The kind says where the band prints: the report header and footer
// once per report, the page header and footer on every page, the detail once per data row.
class ReportSection {
  public:
    enum Kind { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };

    ReportSection(Kind kind, const QString& name, double height, QList<ReportField> fields = {});

    Kind kind() const { return kind_; }
    QString name() const { return name_; }

    double height() const { return height_; }
    void setHeight(double twips);
    // A section grows to hold the lines it prints, and no more: a field that stays empty takes
    // no room, so a return address that is switched off leaves no gap above the address.
    double effectiveHeight() const;

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    const QList<ReportField>& fields() const { return fields_; }
    ReportField& field(const QString& name);
    const ReportField& field(const QString& name) const;
    bool hasField(const QString& name) const;

  private:
    Kind kind_;
    QString name_;
    double height_;
    bool visible_ = true;
    QList<ReportField> fields_;
};
