/*
 * Checks label sheets at three levels: the placed fields that paginate returns, the words read
 * back from a written PDF, and the pixels of a rendered page or preview. Most tests compose
 * addresses onto the Avery 5160 template, which initTestCase loads into avery_ before any of them
 * runs; low labels built here force the shrinking and the refusals. Layout rectangles are in twips
 * and PDF boxes in points, so inPoints() stands between the two. Label numbers count from 1, while
 * the list of label rectangles counts from 0.
 */
#include "Failures.h"
#include "PdfWords.h"
#include "report/LabelSheet.h"
#include "report/LabelTemplates.h"
#include "report/ReportError.h"
#include "report/ReportFitError.h"
#include "report/ReportRenderer.h"

#include <QDir>
#include <QImage>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {
// An inch has 1440 twips and 72 points, so 1440 / 72 = 20.
constexpr double TwipsPerPoint = 20;
constexpr double Inch = 1440;
// pdftotext's word boxes against the label's edges.
constexpr double Tolerance = 0.5;

// "Name01" to "Name31": one word each, to find every label's address on the printed sheet.
QList<PostalAddress> addresses(int count, const QString& street = QStringLiteral("12 Elm Street")) {
    QList<PostalAddress> result;
    for (int i = 1; i <= count; ++i)
        result.append({QStringLiteral("Name%1 Person").arg(i, 2, 10, QLatin1Char('0')), street,
                       QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62704"),
                       QString()});
    return result;
}

QRectF inside(const QRectF& label, double margin) {
    return label.adjusted(margin, margin, -margin, -margin);
}

QRectF inPoints(const QRectF& twips) {
    return QRectF(twips.topLeft() / TwipsPerPoint, twips.size() / TwipsPerPoint);
}

// A sheet of one column of low labels, to see lines brought closer and printed smaller.
LabelTemplate lowLabels(double heightInches) {
    LabelTemplate product;
    product.brand = QStringLiteral("Test");
    product.part = QStringLiteral("Low");
    product.paperId = QStringLiteral("US-Letter");
    product.paper = QSizeF(8.5 * Inch, 11 * Inch);
    product.label = QSizeF(2 * Inch, heightInches * Inch);
    // 90 twips. The height left for the lines of a label is its own height less twice this.
    product.markupMargin = 0.0625 * Inch;
    product.grids = {{1, 4, 0.5 * Inch, 0.5 * Inch, 0, heightInches * Inch}};
    return product;
}

// The pixels of the outline colour, faint blue, on a page rendered from the PDF.
int outlinePixels(const QString& pdf, const QString& prefix) {
    QProcess process;
    // At 40 dots per inch a Letter page is only 340 by 440 pixels, which keeps the count quick.
    // With -singlefile the picture is named prefix.png, without a page number.
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                   QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, prefix});
    // -1 satisfies neither a check for 0 nor one for a minimum, so a failed rendering cannot pass
    // as a page without outlines.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return -1;
    const QImage page(prefix + QStringLiteral(".png"));
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            // The comparison adds 1 or 0. Black, white and grey have equal red and blue and add
            // nothing; a pixel with red 200 and blue 230 differs by 30 and counts.
            count += pixel.blue() - pixel.red() >= 8;
        }
    return count;
}

} // namespace

using Failures::errorOf;

// Every address on sheets of labels: from the first free label in reading order, inside each
// label's rectangle, as many sheets as needed, with outlines that only the preview shows.
class TestLabelSheet : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    LabelTemplate avery_;

  private slots:
    void initTestCase() {
        const LabelTemplates installed = LabelTemplates::read(LabelTemplates::installedFolder());
        const LabelTemplate* avery = installed.find(QStringLiteral("Avery 5160"));
        if (!avery)
            QFAIL("Avery 5160 is not among the label templates: scripts/setup.sh installs "
                  "glabels-data");
        // A copy, because the pointer leads into a local list that ends with this function.
        avery_ = *avery;
    }

    // 31 addresses from label 5 of 30: 26 on the first sheet, the last 5 at the top of the next.
    void thirtyOneAddressesFromLabelFive() {
        const ReportLayout sheet = LabelSheet::compose(addresses(31), avery_, 5);
        QCOMPARE(sheet.pageSize()->id(), QPageSize::Letter);
        const QList<ReportPage> pages = ReportRenderer::paginate(sheet, QPageLayout());
        QCOMPARE(pages.size(), 2);
        const QList<QRectF> labels = avery_.labelRects();
        int address = 0;
        for (int p = 0; p < 2; ++p) {
            QCOMPARE(pages[p].outlines, labels);
            // The number of the first label used on this sheet, counted from 1. Labels 5 to 30
            // make 26 on the first sheet, and 31 - 26 = 5 remain.
            const int first = p == 0 ? 5 : 1;
            const int count = p == 0 ? 26 : 5;
            QCOMPARE(pages[p].fields.size(), count * 3);
            for (int i = 0; i < count; ++i) {
                // Every address has three fields in a row, the name, the street and the city line,
                // so address i of the sheet starts at field i * 3.
                const PlacedField* lines = &pages[p].fields[i * 3];
                ++address;
                QCOMPARE(lines[0].text, addresses(31)[address - 1].name);
                QCOMPARE(lines[0].label, first + i);
                // The label number becomes an index by taking 1 off: the first address is on label
                // 5, which is labels[4].
                const QRectF room = inside(labels[first + i - 1], avery_.markupMargin);
                for (int line = 0; line < 3; ++line)
                    QVERIFY2(room.contains(lines[line].rect), qPrintable(lines[line].text));
                // These labels are high enough for the full step between lines;
                // lowLabelsShrinkTheirLines covers those that are not.
                QCOMPARE(lines[1].rect.top() - lines[0].rect.top(), LabelSheet::LineStep);
            }
        }
        QCOMPARE(address, 31);
    }

    // On paper: two Letter sheets, every word inside its own label's rectangle.
    void thirtyOneAddressesPrinted() {
        const ReportLayout sheet = LabelSheet::compose(addresses(31), avery_, 5);
        const QString path = dir_.filePath("sheet.pdf");
        {
            // The block ends the writer before the file is read, since QPdfWriter completes the
            // PDF only when it is done painting and destroyed.
            QPdfWriter writer(path);
            QCOMPARE(ReportRenderer::render(sheet, writer), 2);
        }
        const PdfWords pdf(path);
        QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
        QCOMPARE(pdf.pages().size(), 2);
        const QList<QRectF> labels = avery_.labelRects();
        for (int address = 1; address <= 31; ++address) {
            // Slots run on across the sheets. Address 26 has slot 29, the last of page 0; address
            // 27 has slot 30, so 30 / 30 = 1 gives the second page and 30 % 30 = 0 its first
            // label.
            const int slot = address + 3; // label 5 is slot 4
            const PdfWords::Page& page = pdf.pages()[slot / 30];
            // Letter in points: 8.5 * 72 = 612 and 11 * 72 = 792.
            QCOMPARE(page.size, QSizeF(612, 792));
            const PdfWords::Word* name =
                page.find(QStringLiteral("Name%1").arg(address, 2, 10, QLatin1Char('0')));
            QVERIFY(name);
            const QRectF label =
                inPoints(labels[slot % 30]).adjusted(-Tolerance, -Tolerance, Tolerance, Tolerance);
            QVERIFY2(label.contains(name->box), qPrintable(name->text));
        }
        // The loop above ties only the names to their own labels. This one covers all the other
        // words, which repeat on each label and so need only lie within some label.
        for (const PdfWords::Page& page : pdf.pages())
            for (const PdfWords::Word& word : page.words)
                QVERIFY2(std::any_of(labels.cbegin(), labels.cend(),
                                     [&](const QRectF& label) {
                                         return inPoints(label)
                                             .adjusted(-Tolerance, -Tolerance, Tolerance, Tolerance)
                                             .contains(word.box);
                                     }),
                         qPrintable(word.text));
        // Two words of the name, three of the street, three of the city line on each label.
        QCOMPARE(pdf.pages()[0].words.size(), 26 * 8);
        QCOMPARE(pdf.pages()[1].words.size(), 5 * 8);
    }

    // The outlines help the eye on the screen; the labels never get them.
    void outlinesOnlyWhenShown() {
        const ReportLayout sheet = LabelSheet::compose(addresses(3), avery_, 1);
        // Indexed by the value of the enumerator, so Hidden and Shown have to be 0 and 1 in either
        // order.
        int pixels[2] = {};
        for (const auto outlines :
             {ReportRenderer::Outlines::Hidden, ReportRenderer::Outlines::Shown}) {
            const QString path = dir_.filePath(QStringLiteral("outlines%1.pdf").arg(int(outlines)));
            {
                QPdfWriter writer(path);
                ReportRenderer::render(sheet, writer, outlines);
            }
            // Without its last four characters, ".pdf", the path serves as the prefix, and the
            // picture lands beside the PDF.
            pixels[int(outlines)] = outlinePixels(path, path.chopped(4));
        }
        QCOMPARE(pixels[int(ReportRenderer::Outlines::Hidden)], 0);
        // An average of more than 50 pixels for each of the 30 labels, so a few stray coloured
        // pixels are not enough.
        QVERIFY(pixels[int(ReportRenderer::Outlines::Shown)] > 30 * 50);
    }

    // The preview's printer paints with outlines; printing from it paints without.
    void previewShowsOutlinesPrintingDoesNot() {
        const ReportLayout sheet = LabelSheet::compose(addresses(31), avery_, 5);
        const QString path = dir_.filePath("printed.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QPrintPreviewWidget preview(&printer);
        QList<bool> previewing;
        // The widget sends this signal both for the preview and for printing, and the same call to
        // print() serves both. The list records which kind each request was.
        connect(&preview, &QPrintPreviewWidget::paintRequested, this, [&](QPrinter* target) {
            previewing << ReportRenderer::isPreview(*target);
            ReportRenderer::print(sheet, *target);
        });
        preview.resize(800, 1000);
        preview.show();
        // The pages are painted only once the widget is shown, so the page count and the picture
        // have to wait for it.
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(preview.pageCount(), 2);
        const QImage shown = preview.grab().toImage();
        int blue = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                // The same measure of blue as in outlinePixels, here on a picture of the widget.
                blue += pixel.blue() - pixel.red() >= 8;
            }
        QVERIFY(blue > 100);

        // Printing asks for the pages once more, so the last entry belongs to the paper and the
        // first to the preview.
        preview.print();
        QCOMPARE(previewing.last(), false);
        QVERIFY(previewing.first());
        QCOMPARE(outlinePixels(path, dir_.filePath("printed")), 0);
        const PdfWords pdf(path);
        QCOMPARE(pdf.pages().size(), 2);
        // The last address on the second page shows that the print run was complete.
        QVERIFY(pdf.pages()[1].find(QStringLiteral("Name31")));
    }

    void firstLabelOnTheSheet_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("error");
        QTest::newRow("top left") << 1 << "";
        QTest::newRow("last") << 30 << "";
        QTest::newRow("none before the first") << 0 << "The first free label must be from 1 to 30.";
        QTest::newRow("none past the last") << 31 << "The first free label must be from 1 to 30.";
    }
    void firstLabelOnTheSheet() {
        QFETCH(int, first);
        QFETCH(QString, error);
        // An empty column means that no error is expected: errorOf then returns a null string,
        // which compares equal to an empty one.
        QCOMPARE(errorOf([&] { LabelSheet::compose(addresses(2), avery_, first); }), error);
        if (!error.isEmpty())
            return;
        // Two addresses from the last label: the second goes to the top of a new sheet.
        const QList<ReportPage> pages = ReportRenderer::paginate(
            LabelSheet::compose(addresses(2), avery_, first), QPageLayout());
        // From label 30 only one address fits, so a second sheet begins. From label 1 both go on
        // labels 1 and 2 of the same sheet.
        QCOMPARE(pages.size(), first == 30 ? 2 : 1);
        QCOMPARE(pages.first().fields.first().label, first);
    }

    // Low labels bring the lines closer and print them smaller, each still inside its label.
    void lowLabelsShrinkTheirLines() {
        const LabelTemplate low = lowLabels(0.5);
        const QList<ReportPage> pages =
            ReportRenderer::paginate(LabelSheet::compose(addresses(4), low, 1), QPageLayout());
        QCOMPARE(pages.size(), 1);
        const QList<QRectF> labels = low.labelRects();
        for (const PlacedField& line : pages[0].fields) {
            QVERIFY(inside(labels[line.label - 1], low.markupMargin).contains(line.rect));
            // The lines share the room equally: 720 twips less 2 * 90 leaves 540, so each line is
            // 180 twips high, or 9 points.
            QCOMPARE(line.rect.height(), (0.5 * Inch - 2 * low.markupMargin) / 3);
            QVERIFY(line.font.pointSize < 8.25);
            QVERIFY(line.font.pointSize >= 6);
        }
    }

    // A label too low for three lines even at 6 pt, or a line too long for the label, is named
    // by its sheet and label.
    void linesThatDoNotFitAreNamedByLabel() {
        // The layout is composed before the lambda is entered, outside the catch, so only a
        // refusal by paginate ends up in the result.
        const auto fitError = [](const ReportLayout& sheet) {
            return Failures::fitErrorOf([&] { ReportRenderer::paginate(sheet, QPageLayout()); });
        };
        // 0.3 inch is 432 twips; less 180 for the margins leaves 252, or 84 for each line. That is
        // 4.2 points, too low for type of 6 points, so all three lines are refused.
        const auto low = fitError(LabelSheet::compose(addresses(1), lowLabels(0.3), 2));
        QVERIFY(low);
        QCOMPARE(low->lines().size(), 3);
        QVERIFY2(low->message().startsWith("On page 1, label 2: the name line \"Name01 Person\" "
                                           "does not fit: even at 6 pt it is"),
                 qPrintable(low->message()));

        const QString tooLong =
            QStringLiteral("4017 Westminster Boulevard, Apartment 12B, Building "
                           "C, Rear Entrance");
        const auto wide = fitError(LabelSheet::compose(addresses(31, tooLong), avery_, 5));
        QVERIFY(wide);
        // Only the street is too long, so each of the 31 addresses adds one line, and the check
        // does not stop at the first sheet.
        QCOMPARE(wide->lines().size(), 31);
        QCOMPARE(wide->lines().last().page, 2);
        // Addresses 27 to 31 take labels 1 to 5 of the second sheet, so the last one is on label 5
        // there.
        QCOMPARE(wide->lines().last().label, 5);
        QVERIFY(wide->message().startsWith("On page 1, label 5: the street line \"4017"));
        // The message spells out only the first five lines and counts the rest: 31 - 5 = 26.
        QVERIFY(wide->message().endsWith("26 more lines do not fit either."));
    }
};

// The preview test needs a full application with widgets, so a main function without a GUI would
// not do here.
QTEST_MAIN(TestLabelSheet)
#include "tst_label_sheet.moc"
