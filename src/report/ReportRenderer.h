#pragma once

#include "report/ReportLayout.h"
#include "report/ReportPage.h"

#include <QList>
#include <QPageLayout>
#include <QSizeF>

class QPagedPaintDevice;
class QPrinter;

// Lays a report out on pages and paints it with QPainter onto any paged device (a PDF writer, a
// printer, the preview's printer). Everything that can go wrong is found before the first stroke
// and reported as a ReportError: a line that does not fit its paper even in a smaller face (a
// ReportFitError naming it), a page with nothing on it. A failed render never leaves a
// half-painted page behind.
class ReportRenderer {
  public:
    // A sheet's label outlines help the eye in the preview; they never reach the labels.
    enum class Outlines { Hidden, Shown };

    // The pages of the report on paper of the given size (twips), with every field placed and
    // every line in the face it fits in.
    static QList<ReportPage> paginate(const ReportLayout& layout, const QSizeF& paperTwips);
    // The same on the paper a device would print it on: a check before a preview is shown.
    static QList<ReportPage> paginate(const ReportLayout& layout, const QPageLayout& current);

    // The page the report prints on: its own paper and orientation, or the device's current
    // ones, always with the painter's origin at the paper's corner (the report's own margins
    // may be smaller than the device's usual ones; a label may print to the paper's edge).
    static QPageLayout pageLayoutFor(const ReportLayout& layout, const QPageLayout& current);
    static void applyPageLayout(const ReportLayout& layout, QPagedPaintDevice& device);

    // Sets the page layout on the device, then paints every page. Returns the number of pages.
    static int render(const ReportLayout& layout, QPagedPaintDevice& device,
                      Outlines outlines = Outlines::Hidden);

    // The entry point for a printer that comes back from a print dialog: Qt 6.4's dialog on
    // Unix turns a custom page size into Letter when it prints to a PDF file, so the report's
    // page layout is set on the printer again just before painting. The outlines are drawn
    // only while the printer paints a preview.
    static int print(const ReportLayout& layout, QPrinter& printer);
    static bool isPreview(const QPrinter& printer);
};
