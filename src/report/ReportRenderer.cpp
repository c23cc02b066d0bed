/*
 * Chooses the paper, has the paginator make the pages, and paints them on a paged device.
 * Rendering sets the page layout on the device, reads back the size it took, paginates for that
 * size and only then starts the painter, so layout errors come before any drawing. Printing adds a
 * check of the printer and picks the outlines by whether a preview is recording. Positions stay in
 * twips until TwipsToDevice converts them for drawing.
 */
#include "report/ReportRenderer.h"

#include "report/LineFit.h"
#include "report/ReportError.h"
#include "report/ReportPaginator.h"

#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace {
constexpr double TwipsPerPoint = 20.0;
constexpr double TwipsPerInch = 1440.0;
// Faint enough to tell apart from the text; drawn only on the screen.
const QColor OutlineColor(176, 196, 222);

// Uses the full sheet, not the area inside the device's margins: Letter is 612 × 792 points, so
// 12240 × 15840 twips.
QSizeF paperTwips(const QPageLayout& layout) {
    return layout.fullRect(QPageLayout::Point).size() * TwipsPerPoint;
}

// Twips from the paper's corner to the device's coordinates, whatever origin the device keeps.
class TwipsToDevice {
  public:
    // Scale and origin are read once, so build this after the page layout is set. At 1200 dpi,
    // 1440 twips become 1200 device units.
    explicit TwipsToDevice(const QPagedPaintDevice& device)
        : sx_(device.logicalDpiX() / TwipsPerInch), sy_(device.logicalDpiY() / TwipsPerInch),
          origin_(device.pageLayout().paintRect(QPageLayout::Point).topLeft() * TwipsPerPoint) {}

    QRectF operator()(const QRectF& twips) const {
        const QRectF r = twips.translated(-origin_);
        return QRectF(r.left() * sx_, r.top() * sy_, r.width() * sx_, r.height() * sy_);
    }
    // Takes the horizontal scale, also for corner radii, which are passed on as the same number in
    // both directions.
    double length(double twips) const { return twips * sx_; }

  private:
    double sx_;
    double sy_;
    QPointF origin_;
};

void paintOutlines(QPainter& painter, const ReportPage& page, const TwipsToDevice& toDevice) {
    painter.save();
    // Width 0 is a cosmetic pen, one pixel wide at any resolution.
    painter.setPen(QPen(OutlineColor, 0));
    painter.setBrush(Qt::NoBrush);
    const double radius = toDevice.length(page.outlineRadius);
    for (const QRectF& label : page.outlines)
        painter.drawRoundedRect(toDevice(label), radius, radius);
    painter.restore();
}

// The lines were fitted to the paper when the pages were made: each is drawn whole, unclipped.
void paintPage(QPainter& painter, const ReportPage& page, const TwipsToDevice& toDevice,
               ReportRenderer::Outlines outlines) {
    // Outlines go first so that the text lies on top of them.
    if (outlines == ReportRenderer::Outlines::Shown)
        paintOutlines(painter, page, toDevice);
    for (const PlacedField& f : page.fields) {
        if (f.text.isEmpty())
            continue;
        painter.setFont(LineFit::font(f.font));
        // TextSingleLine treats line breaks as spaces, so a text stays on one line.
        painter.drawText(toDevice(f.rect), int(f.alignment | Qt::AlignTop | Qt::TextSingleLine),
                         f.text);
    }
}

} // namespace

QList<ReportPage> ReportRenderer::paginate(const ReportLayout& layout, const QSizeF& paperTwips) {
    return ReportPaginator(layout, paperTwips).pages();
}

// Only computes: no device is changed, so a caller can find a misfit before opening anything.
QList<ReportPage> ReportRenderer::paginate(const ReportLayout& layout, const QPageLayout& current) {
    const QPageLayout page = pageLayoutFor(layout, current);
    if (!page.isValid())
        throw ReportError(QStringLiteral("The page size for %1 is not valid.").arg(layout.name()));
    return paginate(layout, paperTwips(page));
}

QPageLayout ReportRenderer::pageLayoutFor(const ReportLayout& layout, const QPageLayout& current) {
    // Size and orientation come from the same source: both from the report when it brings its
    // paper, otherwise both from the device.
    const QPageSize size = layout.pageSize().value_or(current.pageSize());
    const auto orientation = layout.pageSize() ? layout.orientation() : current.orientation();
    // In full page mode the painter's origin is the paper's corner, which the report's own margins
    // are measured from.
    QPageLayout result(size, orientation, QMarginsF(0, 0, 0, 0));
    result.setMode(QPageLayout::FullPageMode);
    return result;
}

void ReportRenderer::applyPageLayout(const ReportLayout& layout, QPagedPaintDevice& device) {
    const QPageLayout wanted = pageLayoutFor(layout, device.pageLayout());
    if (!wanted.isValid())
        throw ReportError(QStringLiteral("The page size for %1 is not valid.").arg(layout.name()));
    // Success is judged by the size the device reports afterwards. One point of difference, 20
    // twips, is let through for rounding: 15 twips off passes, 25 throws.
    device.setPageLayout(wanted);
    // A device may keep margins of its own; only the paper itself must be what the report needs.
    const QSizeF got = paperTwips(device.pageLayout());
    const QSizeF want = paperTwips(wanted);
    if (std::abs(got.width() - want.width()) > TwipsPerPoint ||
        std::abs(got.height() - want.height()) > TwipsPerPoint)
        throw ReportError(QStringLiteral("The printer does not take paper of %1 × %2 inches.")
                              .arg(want.width() / TwipsPerInch, 0, 'f', 2)
                              .arg(want.height() / TwipsPerInch, 0, 'f', 2));
}

int ReportRenderer::render(const ReportLayout& layout, QPagedPaintDevice& device,
                           Outlines outlines) {
    // Must come before the painter begins, and before paginating, which uses the size the device
    // really has.
    applyPageLayout(layout, device);
    const QList<ReportPage> pages = paginate(layout, paperTwips(device.pageLayout()));
    const TwipsToDevice toDevice(device);
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(
            QStringLiteral("The printer could not be opened for %1.").arg(layout.name()));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // Beginning to paint already opens the first page, so a new one is asked for only from the
        // second on.
        if (i > 0 && !device.newPage()) {
            painter.end();
            throw ReportError(QStringLiteral("The printer refused a new page."));
        }
        paintPage(painter, pages[i], toDevice, outlines);
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("The printer could not finish %1.").arg(layout.name()));
    return int(pages.size());
}

int ReportRenderer::print(const ReportLayout& layout, QPrinter& printer) {
    // Asked before render(), which would otherwise change the page layout of a printer that cannot
    // be used.
    if (!printer.isValid())
        throw ReportError(QStringLiteral("The printer is not available."));
    return render(layout, printer, isPreview(printer) ? Outlines::Shown : Outlines::Hidden);
}

// While a preview is made, the printer paints through the preview's engine, which records the
// pages as pictures; a printer that prints paints through its own (PDF, CUPS, Windows) engine.
bool ReportRenderer::isPreview(const QPrinter& printer) {
    // With no engine the answer is no, so the outlines stay hidden.
    const QPaintEngine* engine = printer.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}
