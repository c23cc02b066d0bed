#pragma once

#include "report/PrintSizes.h"

#include <QPageLayout>
#include <QStringList>

// Whether stored sizes leave the label's and the envelope's lines any room at all: lines that
// could not print whatever their text, because a margin or the envelope's size puts them off
// the paper. Print Features warns of them when the sizes are saved.
class PrintRoom {
  public:
    // One sentence per line without room, e.g. "The label's city line: it would start …"; none
    // when every line has room. Labels are checked on the printer's page, the envelope on its own,
    // with the return address when it is switched on.
    static QStringList linesWithout(const PrintSizes& sizes, const QPageLayout& printerPage,
                                    bool returnAddress);
};
