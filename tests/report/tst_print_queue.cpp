#include "CupsQueue.h"
#include "PdfWords.h"
#include "report/AddressLabel.h"
#include "report/Envelope.h"
#include "report/LineFit.h"
#include "report/ReportRenderer.h"

#include <QFile>
#include <QPrinter>
#include <QTest>
#include <memory>

namespace {
constexpr double TwipsPerPoint = 20;
constexpr double Tolerance = 1;
constexpr int JobMs = 120000;

const PostalAddress Ada{QStringLiteral("Ada Lovelace"), QStringLiteral("12 Elm Street"),
                        QStringLiteral("Springfield"),  QStringLiteral("IL"),
                        QStringLiteral("62704"),        QString()};
const ReturnAddress Grace{QStringLiteral("Grace Hopper"), QStringLiteral("1 Navy Way"),
                          QStringLiteral("Arlington, VA"), std::nullopt};
const PrintSizes Stored{0.5, 0.25, 9.5, 4.125};

// A landscape job is imaged onto its paper turned a quarter counter-clockwise, as the envelope
// is fed: a word's box is turned back into the page the layout was made for.
QRectF asLaidOut(const QRectF& box, const QSizeF& printed, bool turned) {
    if (!turned)
        return box;
    return QRectF(QPointF(printed.height() - box.bottom(), box.left()),
                  QSizeF(box.height(), box.width()));
}

bool near(double a, double b) {
    return std::abs(a - b) <= Tolerance;
}
} // namespace

// A label and an envelope printed as the preview prints them, to a real CUPS queue whose
// cups-pdf backend writes a PDF: every address line is there, inside the page, where the layout
// puts it.
class TestPrintQueue : public QObject {
    Q_OBJECT

    std::unique_ptr<CupsQueue> queue_;

  private slots:
    void initTestCase() {
        queue_ = std::make_unique<CupsQueue>();
        if (!queue_->isReady())
            QSKIP(qPrintable(QStringLiteral("no print queue: %1").arg(queue_->reason())));
    }

    void cleanupTestCase() { queue_.reset(); }

    void printedThroughTheQueue_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("label") << "label";
        QTest::newRow("envelope") << "envelope";
    }
    void printedThroughTheQueue() {
        QFETCH(QString, kind);
        const ReportLayout report = kind == u"label" ? AddressLabel::single(Ada, Stored)
                                                     : Envelope::compose(Ada, Stored, Grace);
        const QString title =
            QStringLiteral("cofferly-%1-%2").arg(kind).arg(QCoreApplication::applicationPid());

        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(queue_->name());
        QCOMPARE(printer.printerName(), queue_->name());
        QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setDocName(title);
        QCOMPARE(ReportRenderer::print(report, printer), 1);
        const QPageLayout page = printer.pageLayout();

        const QString path = queue_->waitForPdf(title, JobMs);
        QVERIFY2(!path.isEmpty(), qPrintable(queue_->reason()));
        const PdfWords pdf(path);
        QFile::remove(path);
        QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
        QCOMPARE(pdf.pages().size(), 1);
        const PdfWords::Page& printed = pdf.pages().first();
        const QSizeF paper = page.fullRect(QPageLayout::Point).size();
        const bool turned = page.orientation() == QPageLayout::Landscape;
        const QSizeF expected = turned ? paper.transposed() : paper;
        QVERIFY2(near(printed.size.width(), expected.width()) &&
                     near(printed.size.height(), expected.height()),
                 qPrintable(QStringLiteral("page %1 x %2 pt")
                                .arg(printed.size.width())
                                .arg(printed.size.height())));

        // Where each line's first word begins, and the foot of its box: the face Ghostscript
        // embeds again keeps the descent but reports a smaller ascent, so the top moves.
        const QList<ReportPage> laidOut = ReportRenderer::paginate(report, page);
        int lines = 0;
        for (const PlacedField& field : laidOut.first().fields) {
            if (field.text.trimmed().isEmpty())
                continue;
            ++lines;
            const QString first = field.text.split(' ', Qt::SkipEmptyParts).first();
            const PdfWords::Word* word = printed.find(first);
            QVERIFY2(word, qPrintable(first + " not in " + printed.allText()));
            QVERIFY(QRectF(QPointF(), printed.size).contains(word->box));
            const QRectF box = asLaidOut(word->box, printed.size, turned);
            const double foot =
                field.rect.top() +
                LineFit::extent(field.font, field.font.pointSize, field.text).height();
            QVERIFY2(near(box.left(), field.rect.left() / TwipsPerPoint) &&
                         near(box.bottom(), foot / TwipsPerPoint),
                     qPrintable(QStringLiteral("%1 at (%2, %3) pt, laid out at (%4, %5)")
                                    .arg(first)
                                    .arg(box.left())
                                    .arg(box.bottom())
                                    .arg(field.rect.left() / TwipsPerPoint)
                                    .arg(foot / TwipsPerPoint)));
        }
        QCOMPARE(lines, kind == u"label" ? 3 : 6);
        QCOMPARE(printed.words.size(), kind == u"label" ? 8 : 8 + 7);
    }
};

QTEST_MAIN(TestPrintQueue)
#include "tst_print_queue.moc"
