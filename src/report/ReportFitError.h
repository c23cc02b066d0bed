#pragma once

#include "report/ReportError.h"

#include <QList>
#include <QString>

// A line that would not print whole on its paper, even in the smallest face.
struct LineMisfit {
    int page = 1;  // from 1
    int label = 0; // the label on its sheet, from 1 in reading order; 0 off a sheet
    QString field;
    QString caption; // e.g. "street line"
    QString text;
    QString reason; // why, in lengths of the paper and its margins
};

// The report does not fit its paper: says which lines do not fit and why, before anything is
// shown or printed, so that the user can change the margins or the envelope's size.
class ReportFitError : public ReportError {
  public:
    // At most this many lines are spelled out; the rest are counted.
    static constexpr qsizetype ShownLines = 5;

    // The place of each line (page and label) is named when the report has more than one.
    ReportFitError(const QList<LineMisfit>& lines, bool namePlaces);

    const QList<LineMisfit>& lines() const { return lines_; }

  private:
    static QString compose(const QList<LineMisfit>& lines, bool namePlaces);
    static QString sentence(const LineMisfit& line, bool namePlace);

    QList<LineMisfit> lines_;
};
