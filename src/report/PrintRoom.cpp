/*
 * Finds lines without room by composing a label and an envelope from one-letter texts and
 * paginating both as a print would. The misfits that pagination throws become sentences for the
 * user.
 */
#include "report/PrintRoom.h"

#include "report/AddressLabel.h"
#include "report/Envelope.h"
#include "report/ReportFitError.h"
#include "report/ReportRenderer.h"

namespace {
// The shortest text a line can have: a line that cannot print it has no room at all.
const QString Shortest = QStringLiteral("X");

QStringList misfits(const QString& report, const ReportLayout& layout, const QPageLayout& page) {
    try {
        // The pages are discarded; only the exception matters. Errors of other kinds pass on to
        // the caller.
        ReportRenderer::paginate(layout, page);
    } catch (const ReportFitError& error) {
        QStringList sentences;
        for (const LineMisfit& line : error.lines())
            sentences << QStringLiteral("The %1's %2: %3").arg(report, line.caption, line.reason);
        return sentences;
    }
    return {};
}
} // namespace

QStringList PrintRoom::linesWithout(const PrintSizes& sizes, const QPageLayout& printerPage,
                                    bool returnAddress) {
    // The country stays empty because it is never printed.
    const PostalAddress to{Shortest, Shortest, Shortest, Shortest, Shortest, QString()};
    const ReturnAddress from{Shortest, Shortest, Shortest, std::nullopt};
    // The label's sentences come before the envelope's, and a misfit in one does not stop the
    // check of the other.
    return misfits(QStringLiteral("label"), AddressLabel::single(to, sizes), printerPage) +
           misfits(QStringLiteral("envelope"),
                   Envelope::compose(to, sizes, returnAddress ? std::optional(from) : std::nullopt),
                   printerPage);
}
