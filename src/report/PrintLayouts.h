#pragma once

#include "report/ReportLayout.h"

// The two report layouts as designed. Each call returns a fresh copy, so whatever one print
// changes never carries over into the next.
class PrintLayouts {
  public:
    static ReportLayout rptPrintLabel();
    static ReportLayout rptPrintEnvelope();
};
