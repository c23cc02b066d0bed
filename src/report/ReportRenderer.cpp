#include "report/ReportRenderer.h"

#include "report/ReportError.h"
#include "report/ReportPaginator.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace {
constexpr double TwipsPerPoint = 20.0;
constexpr double TwipsPerInch = 1440.0;

QSizeF paperTwips(const QPageLayout& layout) {
    return layout.fullRect(QPageLayout::Point).size() * TwipsPerPoint;
}

QFont fontOf(const ReportFont& face) {
    QFont font(face.family);
    font.setPointSizeF(face.pointSize);
    font.setBold(face.bold);
    return font;
}

// Twips from the paper's corner to the device's coordinates, whatever origin the device keeps.
class TwipsToDevice {
  public:
    explicit TwipsToDevice(const QPagedPaintDevice& device)
        : sx_(device.logicalDpiX() / TwipsPerInch), sy_(device.logicalDpiY() / TwipsPerInch),
          origin_(device.pageLayout().paintRect(QPageLayout::Point).topLeft() * TwipsPerPoint) {}

    QRectF operator()(const QRectF& twips) const {
        const QRectF r = twips.translated(-origin_);
        return QRectF(r.left() * sx_, r.top() * sy_, r.width() * sx_, r.height() * sy_);
    }

  private:
    double sx_;
    double sy_;
    QPointF origin_;
};

void paintPage(QPainter& painter, const ReportPage& page, const TwipsToDevice& toDevice) {
    for (const PlacedField& f : page.fields) {
        if (f.text.isEmpty())
            continue;
        painter.save();
        painter.setClipRect(toDevice(f.rect.intersected(page.printable)));
        painter.setFont(fontOf(f.font));
        painter.drawText(toDevice(f.rect), int(f.alignment | Qt::AlignTop | Qt::TextSingleLine),
                         f.text);
        painter.restore();
    }
}
} // namespace

QList<ReportPage> ReportRenderer::paginate(const ReportLayout& layout, const QSizeF& paperTwips) {
    return ReportPaginator(layout, paperTwips).pages();
}

QList<ReportPage> ReportRenderer::paginate(const ReportLayout& layout, const QPageLayout& current) {
    const QPageLayout page = pageLayoutFor(layout, current);
    if (!page.isValid())
        throw ReportError(QStringLiteral("The page size for %1 is not valid.").arg(layout.name()));
    return paginate(layout, paperTwips(page));
}

QPageLayout ReportRenderer::pageLayoutFor(const ReportLayout& layout, const QPageLayout& current) {
    const QPageSize size = layout.pageSize().value_or(current.pageSize());
    const auto orientation = layout.pageSize() ? layout.orientation() : current.orientation();
    QPageLayout result(size, orientation, QMarginsF(0, 0, 0, 0));
    result.setMode(QPageLayout::FullPageMode);
    return result;
}

void ReportRenderer::applyPageLayout(const ReportLayout& layout, QPagedPaintDevice& device) {
    const QPageLayout wanted = pageLayoutFor(layout, device.pageLayout());
    if (!wanted.isValid())
        throw ReportError(QStringLiteral("The page size for %1 is not valid.").arg(layout.name()));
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

int ReportRenderer::render(const ReportLayout& layout, QPagedPaintDevice& device) {
    applyPageLayout(layout, device);
    const QList<ReportPage> pages = paginate(layout, paperTwips(device.pageLayout()));
    const TwipsToDevice toDevice(device);
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(
            QStringLiteral("The printer could not be opened for %1.").arg(layout.name()));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            throw ReportError(QStringLiteral("The printer refused a new page."));
        }
        paintPage(painter, pages[i], toDevice);
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("The printer could not finish %1.").arg(layout.name()));
    return int(pages.size());
}

int ReportRenderer::print(const ReportLayout& layout, QPrinter& printer) {
    if (!printer.isValid())
        throw ReportError(QStringLiteral("The printer is not available."));
    return render(layout, printer);
}
