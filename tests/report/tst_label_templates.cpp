/*
 * Checks how a folder of label template files becomes a list of products. initTestCase writes
 * small XML files into a temporary folder and reads them once into fixture_, which the tests on
 * order, warnings, captions and geometry share without changing it. The tests on unreadable paper
 * sizes and installed templates read folders of their own, and the length tests call the
 * conversions directly. Sizes are compared in twips. Expected warnings quote line numbers of the
 * XML texts, so text and expectation must be edited together.
 */
#include "report/LabelTemplateReader.h"
#include "report/LabelTemplates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {
// Templates name their paper by these ids. Roll-62mm in Products is not among them and stays
// unknown, while the size Other brings its own width and height.
const char* const PaperSizes = R"(<?xml version="1.0"?>
<Glabels-paper-sizes>
  <Paper-size id="A4" _name="A4" width="210mm" height="297mm"/>
  <Paper-size id="US-Letter" _name="US Letter" width="8.5in" height="11in"/>
</Glabels-paper-sizes>
)";

// Read in file-name order: a-broken, b-products, c-again, categories.
const char* const Broken = R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Acme" part="777" size="A4" _description="Before the fault">
    <Label-rectangle id="0" width="70mm" height="30mm">
      <Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="778" size="A4">
    <Label-rectangle width="70mm" height="30mm">
  </Template>
</Glabels-templates>
)";

const char* const Products = R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Acme" part="15160" equiv="5160"/>
  <Template brand="Acme" part="5160" size="US-Letter" _description="Address Labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="2.625in" height="1in" round="0.0625in">
      <Markup-margin size="0.0625in"/>
      <Layout nx="3" ny="10" x0="0.15625in" y0="0.5in" dx="2.78125in" dy="1in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="8160" equiv="15160"/>
  <Template brand="Acme" part="900" size="A4" description="Two blocks">
    <Label-rectangle id="0" width="70mm" height="30mm" round="0">
      <Markup-margin size="2mm"/>
      <Layout nx="1" ny="2" x0="120mm" y0="10mm" dx="80mm" dy="40mm"/>
      <Layout nx="1" ny="2" x0="20mm" y0="10mm" dx="80mm" dy="40mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="Wide" size="Other" width="8in" height="4in" _description="Card">
    <Label-rectangle id="0" width="4in" height="2in">
      <Layout nx="2" ny="2" x0="0" y0="0" dx="4in" dy="2in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="Old" size="US-Letter" _description="Written with a point">
    <Label-rectangle id="0" width="8.5in" height="11.in">
      <Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="Disc" size="A4" _description="CD">
    <Label-cd id="0" radius="58mm" hole="20mm"><Layout nx="1" ny="2" x0="0" y0="0" dx="0" dy="120mm"/></Label-cd>
  </Template>
  <Template brand="Acme" part="Disc-2" equiv="Disc"/>
  <Template brand="Acme" part="Bad" size="A4" _description="Bad width">
    <Label-rectangle id="0" width="wide" height="1in">
      <Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="Off" size="US-Letter" _description="Off the sheet">
    <Label-rectangle id="0" width="2in" height="1in">
      <Layout nx="6" ny="1" x0="0" y0="0" dx="2in" dy="0"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="Roll" size="Roll-62mm" _description="Unknown paper">
    <Label-rectangle id="0" width="62mm" height="29mm">
      <Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="None" size="A4" _description="No count">
    <Label-rectangle id="0" width="62mm" height="29mm">
      <Layout nx="0" ny="1" x0="0" y0="0" dx="0" dy="0"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="Lost" equiv="Nowhere"/>
</Glabels-templates>
)";

// Gives part 5160 another paper and size. Its file is read after b-products, so the first
// description stands: geometry still finds 30 labels on Letter, not one on A4.
const char* const Again = R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Acme" part="5160" size="A4" _description="Described again">
    <Label-rectangle id="0" width="1in" height="1in">
      <Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/>
    </Label-rectangle>
  </Template>
</Glabels-templates>
)";

const char* const Categories = R"(<?xml version="1.0"?>
<Glabels-categories><Category id="label" _name="Labels"/></Glabels-categories>
)";

// QVERIFY returns from the function it stands in, so this helper must return void, and a failed
// open ends the helper but not the calling test. The QFile closes on return, so the text is
// written out before the caller reads the folder.
void write(const QDir& dir, const char* name, const char* text) {
    QFile file(dir.filePath(QLatin1String(name)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

bool anyContains(const QStringList& lines, const QString& part) {
    return std::any_of(lines.cbegin(), lines.cend(),
                       [&](const QString& line) { return line.contains(part); });
}

QStringList keys(const LabelTemplates& products) {
    QStringList result;
    for (const LabelTemplate& product : products.all())
        result << product.key();
    return result;
}

constexpr double Inch = 1440;
constexpr double Millimetre = 1440 / 25.4;
} // namespace

// The label products as the templates folder describes them, whatever state the files are in.
class TestLabelTemplates : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Empty until initTestCase has written the files, because read() needs them in place. Tests
    // dereference it unasked and rely on Qt Test running that slot first.
    std::optional<LabelTemplates> fixture_;

  private slots:
    void initTestCase() {
        const QDir dir(dir_.path());
        write(dir, "paper-sizes.xml", PaperSizes);
        write(dir, "a-broken-templates.xml", Broken);
        write(dir, "b-products-templates.xml", Products);
        write(dir, "c-again-templates.xml", Again);
        write(dir, "categories.xml", Categories);
        fixture_ = LabelTemplates::read(dir_.path());
    }

    // Rectangles only; the same product under another part number takes the original's sheet;
    // sorted as a person counts.
    void productsAndOrder() {
        QVERIFY(fixture_->isInstalled());
        // Digits compare as numbers, so 900 comes before 5160, and numbers come before words. Bad,
        // Off, Roll, None and Lost are absent because they cannot be used, Disc and Disc-2 because
        // they are not rectangles.
        QCOMPARE(keys(*fixture_), (QStringList{"Acme 900", "Acme 5160", "Acme 8160", "Acme 15160",
                                               "Acme Old", "Acme Wide"}));
        QCOMPARE(fixture_->find("Acme 15160")->equivalentTo, QStringLiteral("Acme 5160"));
        // The link is kept as written: 8160 names 15160, not the 5160 at the end of the chain,
        // though its labels come from there.
        QCOMPARE(fixture_->find("Acme 8160")->equivalentTo, QStringLiteral("Acme 15160"));
        QCOMPARE(fixture_->find("Acme 8160")->labelRects(),
                 fixture_->find("Acme 5160")->labelRects());
        QCOMPARE(fixture_->find("Acme 5160")->description, QStringLiteral("Address Labels"));
        QVERIFY(!fixture_->find("Acme Disc"));
        // Part 777 is complete and stands before the fault, but a file that does not parse yields
        // no products at all.
        QVERIFY(!fixture_->find("Acme 777"));
    }

    // Each product that cannot be used, and the file that does not parse, is named once; the
    // other files of the folder and the other shapes pass without a word.
    void warnings() {
        const QStringList warnings = fixture_->warnings();
        // One for the broken file, five for Bad, Off, Roll, None and Lost, and one for the
        // repeated 5160. The exact count also catches a warning that no check below expects.
        QCOMPARE(warnings.size(), 7);
        QVERIFY(anyContains(warnings, "a-broken-templates.xml skipped:"));
        QVERIFY(
            anyContains(warnings, "Acme Bad (line 33) left out: width=\"wide\" is not a length"));
        // Six labels 2in apart put the last one at 10in, on paper 8.5in wide.
        QVERIFY(anyContains(warnings, "Acme Off (line 38) left out: a label starts off its paper"));
        QVERIFY(anyContains(warnings, "Acme Roll (line 43) left out: the paper \"Roll-62mm\" is "
                                      "unknown"));
        QVERIFY(
            anyContains(warnings, "Acme None (line 48) left out: nx is not a number of labels"));
        QVERIFY(anyContains(warnings, "Acme Lost left out: it is the same as Nowhere, which is "
                                      "not described"));
        QVERIFY(anyContains(warnings, "c-again-templates.xml: Acme 5160 is described twice; the "
                                      "first is kept"));
        QVERIFY(!anyContains(warnings, "categories"));
        // Covers Disc-2 too: the equivalent of another shape is dropped as quietly as the shape
        // itself, unlike Lost, whose original does not exist.
        QVERIFY(!anyContains(warnings, "Disc"));
    }

    // An equivalent shows its own part number with its original's description. The count takes in
    // all blocks: Acme 900 has two layouts of 1 × 2, which makes 4. Sizes written in inches appear
    // as fractions, those in millimetres as millimetres.
    void captions_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::newRow("inches as sold") << "Acme 5160"
                                        << "Acme 5160 — Address Labels, 2 5/8 × 1 in, 30 per sheet";
        QTest::newRow("equivalent") << "Acme 15160"
                                    << "Acme 15160 — Address Labels, 2 5/8 × 1 in, 30 per sheet";
        QTest::newRow("millimetres, two blocks")
            << "Acme 900"
            << "Acme 900 — Two blocks, 70 × 30 mm, 4 per sheet";
        QTest::newRow("whole inches") << "Acme Wide"
                                      << "Acme Wide — Card, 4 × 2 in, 4 per sheet";
    }
    void captions() {
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QVERIFY(fixture_->find(key));
        QCOMPARE(fixture_->find(key)->caption(), caption);
    }

    // The labels as the sheet holds them, in reading order, on the paper the printer knows.
    void geometry() {
        const LabelTemplate& avery = *fixture_->find("Acme 5160");
        QCOMPARE(avery.labelsPerSheet(), 30);
        QCOMPARE(avery.markupMargin, 0.0625 * Inch);
        QCOMPARE(avery.cornerRadius, 0.0625 * Inch);
        const QList<QRectF> labels = avery.labelRects();
        QCOMPARE(labels.size(), 30);
        QCOMPARE(labels[0], QRectF(0.15625 * Inch, 0.5 * Inch, 2.625 * Inch, Inch));
        // Indexes run along the row. Label 2 is two steps of 2.78125in from x0; label 4 is second
        // in the next row, one step across and 1in down, at 2.9375in and 1.5in.
        QCOMPARE(labels[2].topLeft(), QPointF((0.15625 + 2 * 2.78125) * Inch, 0.5 * Inch));
        QCOMPARE(labels[4].topLeft(), QPointF((0.15625 + 2.78125) * Inch, 1.5 * Inch));
        QCOMPARE(avery.pageSize().id(), QPageSize::Letter);

        // Two blocks side by side: across the sheet first, then down.
        const QList<QRectF> blocks = fixture_->find("Acme 900")->labelRects();
        // Products lists the block at 120mm first, so file order would give 120, 120, 20, 20.
        // Corners go back to millimetres to match the XML, with a tolerance for the rounding of
        // that conversion.
        QList<QPointF> corners;
        for (const QRectF& label : blocks)
            corners << label.topLeft() / Millimetre;
        QCOMPARE(corners.size(), 4);
        const QList<QPointF> expected{{20, 10}, {120, 10}, {20, 50}, {120, 50}};
        for (int i = 0; i < 4; ++i) {
            QVERIFY(std::abs(corners[i].x() - expected[i].x()) < 1e-9);
            QVERIFY(std::abs(corners[i].y() - expected[i].y()) < 1e-9);
        }
        QCOMPARE(fixture_->find("Acme 900")->pageSize().id(), QPageSize::A4);

        const QPageSize wide = fixture_->find("Acme Wide")->pageSize();
        QCOMPARE(wide.id(), QPageSize::Custom);
        QCOMPARE(wide.size(QPageSize::Inch), QSizeF(8, 4));
        QCOMPARE(fixture_->find("Acme Old")->label, QSizeF(8.5 * Inch, 11 * Inch));
    }

    // At 20 twips to the point, 2.625in is 2.625 × 1440 = 3780, 6pc is 6 × 12 × 20 = 1440 and a
    // bare 9 is 9 × 20 = 180. A tiny positive value is still a length; a number too large for a
    // double is not.
    void length_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("twips"); // negative: not a length
        QTest::newRow("inches") << "2.625in" << 3780.0;
        QTest::newRow("point without decimals") << "11.in" << 15840.0;
        QTest::newRow("millimetres") << "25.4mm" << 1440.0;
        QTest::newRow("centimetres") << "2.54cm" << 1440.0;
        QTest::newRow("picas") << "6pc" << 1440.0;
        QTest::newRow("points") << "72pt" << 1440.0;
        QTest::newRow("bare number is points") << "9" << 180.0;
        QTest::newRow("exponent") << "7.86772e-17pt" << 7.86772e-17 * 20;
        QTest::newRow("leading point") << ".5in" << 720.0;
        QTest::newRow("negative") << "-1in" << -1.0;
        QTest::newRow("unit only") << "in" << -1.0;
        QTest::newRow("unknown unit") << "3ft" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("overflow") << "1e999in" << -1.0;
    }
    void length() {
        QFETCH(QString, text);
        QFETCH(double, twips);
        const auto got = LabelTemplateReader::length(text);
        QCOMPARE(got.has_value(), twips >= 0);
        // qFuzzyCompare is relative, so the exponent row, about 1.6e-15 twips, must match in its
        // leading digits; a result of zero would fail.
        if (got)
            QVERIFY(qFuzzyCompare(*got, twips));
    }

    // Inches read as a reduced fraction where one fits, here down to thirty-seconds, and otherwise
    // with three decimals: 70mm is 2.7559in and reads 2.756. Millimetres have at most one decimal:
    // 2.625in is 66.675mm and reads 66.7.
    void lengthTexts_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<QString>("inches");
        QTest::addColumn<QString>("millimetres");
        QTest::newRow("whole") << Inch << "1"
                               << "25.4";
        QTest::newRow("half") << 0.5 * Inch << "1/2"
                              << "12.7";
        QTest::newRow("eighths") << 2.625 * Inch << "2 5/8"
                                 << "66.7";
        QTest::newRow("thirty-seconds") << 1.03125 * Inch << "1 1/32"
                                        << "26.2";
        QTest::newRow("no fraction") << 0.66667 * Inch << "0.667"
                                     << "16.9";
        QTest::newRow("millimetres") << 70 * Millimetre << "2.756"
                                     << "70";
    }
    void lengthTexts() {
        QFETCH(double, twips);
        QFETCH(QString, inches);
        QFETCH(QString, millimetres);
        QCOMPARE(LabelTemplate::inchesText(twips), inches);
        QCOMPARE(LabelTemplate::millimetresText(twips), millimetres);
    }

    // Without the package there is no folder: nothing to choose and nothing to warn about.
    void missingFolder() {
        const LabelTemplates none = LabelTemplates::read(dir_.filePath("not-there"));
        QVERIFY(!none.isInstalled());
        QVERIFY(none.all().isEmpty());
        QVERIFY(none.warnings().isEmpty());
    }

    // Without the named papers no product can be placed.
    void paperSizesUnreadable_data() {
        QTest::addColumn<QByteArray>("paperSizes"); // empty: no file
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not XML") << QByteArray("<Glabels-paper-sizes><Paper-size");
        QTest::newRow("no paper") << QByteArray("<Glabels-paper-sizes/>");
    }
    void paperSizesUnreadable() {
        QFETCH(QByteArray, paperSizes);
        // A folder of its own keeps the fixture's good paper-sizes.xml out of this test.
        QTemporaryDir folder;
        const QDir dir(folder.path());
        write(dir, "b-products-templates.xml", Products);
        if (!paperSizes.isEmpty())
            write(dir, "paper-sizes.xml", paperSizes.constData());
        const LabelTemplates none = LabelTemplates::read(folder.path());
        QVERIFY(!none.isInstalled());
        // The products are present but add no warnings of their own about unknown paper.
        QCOMPARE(none.warnings().size(), 1);
        QVERIFY(none.warnings().first().contains("paper-sizes.xml skipped, so no label sheet"));
    }

    // The templates the set-up installs: every file parses, and the products users buy are there.
    void installedTemplates() {
        const QString folder = LabelTemplates::installedFolder();
        if (!QDir(folder).exists())
            QFAIL(qPrintable(QStringLiteral("%1 is missing: scripts/setup.sh installs "
                                            "glabels-data")
                                 .arg(folder)));
        const LabelTemplates installed = LabelTemplates::read(folder);
        QVERIFY(installed.all().size() > 1000);
        // Here only whole files passed over count as a failure; warnings that a single product was
        // left out are allowed.
        QVERIFY2(!anyContains(installed.warnings(), "skipped"),
                 qPrintable(installed.warnings().join('\n')));
        QCOMPARE(installed.find("Avery 5160")->caption(),
                 QStringLiteral("Avery 5160 — Address Labels, 2 5/8 × 1 in, 30 per sheet"));
        QCOMPARE(installed.find("Avery 8160")->equivalentTo, QStringLiteral("Avery 5160"));
        QCOMPARE(installed.find("Avery 8160")->labelRects(),
                 installed.find("Avery 5160")->labelRects());
        QCOMPARE(installed.find("Avery L7160")->caption(),
                 QStringLiteral("Avery L7160 — Mailing labels, 64 × 38.1 mm, 21 per sheet"));
    }
};

// Q_OBJECT stands in a .cpp file, so the moc output has to be included after the class.
QTEST_MAIN(TestLabelTemplates)
#include "tst_label_templates.moc"
