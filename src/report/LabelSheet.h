#pragma once

#include "report/LabelTemplate.h"
#include "report/PostalAddress.h"
#include "report/ReportLayout.h"

#include <QList>

// Every address of the book on sheets of labels: from the first free label on, in reading
// order, each address in its label's rectangle inside the label's markup margin, with the three
// lines of the single label (its names, captions and face) stacked in the middle of the label.
// As many sheets as the addresses need.
class LabelSheet {
  public:
    // The single label's lines are this far apart; a lower label brings them closer.
    static constexpr double LineStep = 288;

    // firstLabel counts from 1 (top left); one past the sheet's labels is a ReportError.
    static ReportLayout compose(const QList<PostalAddress>& addresses, const LabelTemplate& product,
                                int firstLabel);

  private:
    static ReportLayout layoutFor(const LabelTemplate& product);
};
