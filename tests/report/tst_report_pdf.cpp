/*
 * Prints labels and envelopes to PDF files and reads them back, so that the checks are on where
 * words land on the page, not on the layout's own figures. A layout is composed, sent through
 * ReportRenderer to a file in a shared temporary directory, and its words and boxes come back
 * through PdfWords. Expected positions are given in twips and turned into points only when
 * compared. The last test instead expects the renderer to refuse a layout and leave no output.
 */
#include "PdfWords.h"
#include "report/AddressLabel.h"
#include "report/Envelope.h"
#include "report/ReportError.h"
#include "report/ReportRenderer.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Twips to the points pdftotext reports.
constexpr double TwipsPerPoint = 20;
// A word's box starts at its pen position and its top is the face's ascent above the baseline,
// which is where text aligned to the top of its field box begins.
constexpr double XTolerance = 0.5;
// Half a point is 10 twips, far less than the 285 or 288 between address lines, so a word on the
// wrong line cannot pass.
constexpr double YTolerance = 0.5;

PostalAddress address(const QString& name, const QString& street, const QString& zip) {
    return {name, street, QStringLiteral("Springfield"), QStringLiteral("IL"), zip, QString()};
}

// Left and top margin, then envelope width and height, all in inches.
const PrintSizes Stored{0.5, 0.25, 9.5, 4.125};
} // namespace

// One directory serves every test and goes away with the object, so each test needs a file name of
// its own.
class TestReportPdf : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // A read error only warns here; callers compare the page count before indexing, which is where
    // an unreadable file ends the test.
    QList<PdfWords::Page> readBack(const QString& path) {
        const PdfWords pdf(path);
        if (!pdf.error().isEmpty())
            qWarning("%s", qPrintable(pdf.error()));
        return pdf.pages();
    }

    // The word is on the page with the top-left corner of its box at the given twips.
    static bool wordAt(const PdfWords::Page& page, const QString& word, double leftTwips,
                       double topTwips) {
        const PdfWords::Word* w = page.find(word);
        if (!w) {
            qWarning("'%s' not on the page: %s", qPrintable(word), qPrintable(page.allText()));
            return false;
        }
        // For example, 864 by 504 twips becomes 43.2 by 25.2 points.
        const QPointF want(leftTwips / TwipsPerPoint, topTwips / TwipsPerPoint);
        const bool near = std::abs(w->box.left() - want.x()) <= XTolerance &&
                          std::abs(w->box.top() - want.y()) <= YTolerance;
        if (!near)
            qWarning("'%s' at (%g, %g) pt, expected (%g, %g)", qPrintable(word), w->box.left(),
                     w->box.top(), want.x(), want.y());
        return near;
    }

    // The writer is destroyed on return, before the caller opens the file. Letter is only the
    // starting page size: an envelope still comes out on a page of its own size.
    QString writeLetter(const ReportLayout& layout, const QString& name) {
        const QString path = dir_.filePath(name);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        ReportRenderer::render(layout, writer);
        return path;
    }

  private slots:
    void labelPrintsWhereItIsPlaced() {
        const ReportLayout label =
            AddressLabel::single(address("Ada Lovelace", "12 Elm Street", "62704"), Stored);
        const auto pages = readBack(writeLetter(label, "label.pdf"));
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].size, QSizeF(612, 792));
        // The left margin of 0.5 inch is 720 twips and the top one of 0.25 inch is 360; the label
        // adds 144 to each. Lines follow 288 twips apart.
        QVERIFY(wordAt(pages[0], "Ada", 864, 504));
        QVERIFY(wordAt(pages[0], "12", 864, 792));
        QVERIFY(wordAt(pages[0], "Springfield,", 864, 1080));
        const PdfWords::Word* state = pages[0].find("IL");
        const PdfWords::Word* zip = pages[0].find("62704");
        QVERIFY(state && zip);
        // The zip's position depends on the width of the text before it, so only its order and its
        // shared line are checked.
        QVERIFY(zip->box.left() > state->box.right());
        QVERIFY(std::abs(zip->box.top() - state->box.top()) < 0.5);
    }

    void envelopePrintsOnItsOwnLandscapePage() {
        const ReturnAddress from{"Grace Hopper", "1 Navy Way", "Arlington, VA", std::nullopt};
        const ReportLayout envelope =
            Envelope::compose(address("Ada Lovelace", "12 Elm Street", "62704"), Stored, from);
        const auto pages = readBack(writeLetter(envelope, "envelope.pdf"));
        QCOMPARE(pages.size(), 1);
        // 9.5 by 4.125 inches at 72 points to the inch.
        QCOMPARE(pages[0].size, QSizeF(684, 297));
        QVERIFY(wordAt(pages[0], "Grace", 144, 0));
        QVERIFY(wordAt(pages[0], "1", 144, 288));
        QVERIFY(wordAt(pages[0], "Arlington,", 144, 576));
        // The detail starts below the return address's three lines (861) and the block 1753.125
        // into it.
        QVERIFY(wordAt(pages[0], "Ada", 4037.5, 2614.125));
        QVERIFY(wordAt(pages[0], "12", 4037.5, 2899.125));
        QVERIFY(wordAt(pages[0], "Springfield,", 4037.5, 3184.125));
    }

    void printerFromTheDialogGetsTheEnvelopeBack() {
        const ReportLayout envelope = Envelope::compose(
            address("Ada Lovelace", "12 Elm Street", "62704"), Stored, std::nullopt);
        const QString path = dir_.filePath("printed.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // What the print dialog leaves behind when it prints to a file.
        printer.setPageSize(QPageSize(QPageSize::Letter));
        // The printer still holds Letter at this point, so the page size checked below shows that
        // printing puts the envelope's own size in its place.
        QCOMPARE(ReportRenderer::print(envelope, printer), 1);
        const auto pages = readBack(path);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].size, QSizeF(684, 297));
        // No return address: the header keeps its 330 twips, no more.
        QVERIFY(wordAt(pages[0], "Ada", 4037.5, 330 + 1753.125));
        QVERIFY(!pages[0].find("Grace"));
    }

    // The second address has no street or zip: its city must stay at 1080 twips rather than move
    // up into the blank line.
    void allLabelsOnePagePerAddress() {
        const ReportLayout label = AddressLabel::all(
            {address("Ada Lovelace", "12 Elm Street", "62704"), address("Bob Stone", "", ""),
             address("Cy Young", "9 Oak Road", "10001")},
            Stored);
        const auto pages = readBack(writeLetter(label, "labels.pdf"));
        QCOMPARE(pages.size(), 3);
        const QStringList first{"Ada", "Bob", "Cy"};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(wordAt(pages[i], first[i], 864, 504));
            QVERIFY(wordAt(pages[i], "Springfield,", 864, 1080));
        }
        QVERIFY(wordAt(pages[0], "12", 864, 792));
        QVERIFY(wordAt(pages[2], "9", 864, 792));
        // Nothing carries over from the label before.
        QCOMPARE(pages[1].allText(), QStringLiteral("Bob Stone Springfield, IL"));
    }

    void failedRenderLeavesNoPage() {
        const QString path = dir_.filePath("refused.pdf");
        {
            // An 8 inch margin plus the label's 0.1 leaves 0.4 inch of Letter's 8.5, too little
            // for the city line even at the smallest face.
            const ReportLayout label =
                AddressLabel::single(address("Ada", "1 A St", "1"), {8, 0, 9.5, 4.125});
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            QVERIFY_THROWS_EXCEPTION(ReportError, ReportRenderer::render(label, writer));
        }
        // The inner block has destroyed the writer by now, so the file is in its final state; a
        // missing file and an empty one both count as no page.
        QVERIFY(!QFileInfo(path).exists() || QFileInfo(path).size() == 0);
    }
};

// Supplies the application object that Qt's fonts need before any text can be measured or painted.
QTEST_MAIN(TestReportPdf)
#include "tst_report_pdf.moc"
