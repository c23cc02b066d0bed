/*
 * Checks the label and envelope reports from the address to the placed text. An address and a
 * PrintSizes in inches go into AddressLabel or Envelope, which refuse bad sizes and return a
 * ReportLayout; ReportRenderer::paginate turns that and a paper size into pages whose fields carry
 * text, font and a rectangle in twips. The tests compare these with worked-out positions, and also
 * check section heights, page settings and the wording of errors. Each test builds its own
 * layouts, so none depends on another having run.
 */
#include "Failures.h"
#include "report/AddressLabel.h"
#include "report/Envelope.h"
#include "report/PrintSizes.h"
#include "report/ReportError.h"
#include "report/ReportRenderer.h"

#include <QTest>
#include <cmath>
#include <functional>
#include <limits>

// Columns of the data tables carry these types as QVariant, which needs them known to the
// meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(PostalAddress)
Q_DECLARE_METATYPE(std::optional<ReturnAddress>)

namespace {
const QSizeF LetterTwips(12240, 15840);
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

PostalAddress springfield() {
    return {QStringLiteral("Ada Lovelace"), QStringLiteral("12 Elm Street"),
            QStringLiteral("Springfield"),  QStringLiteral("IL"),
            QStringLiteral("62704"),        QString()};
}

// std::nullopt for the last line is not the same as an empty string: returnCityLine shows that the
// empty one adds two blanks and the null one nothing.
ReturnAddress grace() {
    return {QStringLiteral("Grace Hopper"), QStringLiteral("1 Navy Way"),
            QStringLiteral("Arlington, VA"), std::nullopt};
}

// All values are inches. The envelope size has defaults, so the label tests need give only the
// margins.
PrintSizes sizes(double left, double top, double width = 9.5, double height = 4.125) {
    return {left, top, width, height};
}

// The one page a report prints, with the named field on it.
PlacedField placed(const ReportLayout& layout, const QSizeF& paper, const QString& name) {
    const QList<ReportPage> pages = ReportRenderer::paginate(layout, paper);
    // The page count is tested first, so pages[0] is not touched on an empty list. The exception
    // makes a wrong page count or a misspelt field name fail the test instead of dereferencing
    // nothing.
    if (pages.size() != 1 || !pages[0].find(name))
        throw ReportError(QStringLiteral("no single page with ") + name);
    // A copy, because pages ends with this function.
    return *pages[0].find(name);
}

// The envelope brings its own paper, so an empty QPageLayout will do as the printer's. Points
// times 20 give twips: 9.5 × 4.125 inches is 684 × 297 points, or 13680 × 5940 twips.
QSizeF envelopePaper(const ReportLayout& envelope) {
    const QPageLayout page = ReportRenderer::pageLayoutFor(envelope, QPageLayout());
    return page.fullRect(QPageLayout::Point).size() * 20;
}

} // namespace

using Failures::errorOf;

class TestReport : public QObject {
    Q_OBJECT

  private slots:
    void labelPlacement_data() {
        QTest::addColumn<PostalAddress>("address");
        QTest::addColumn<double>("leftInches");
        QTest::addColumn<double>("topInches");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRectF>("rect");

        const PostalAddress a = springfield();
        QTest::newRow("name 144 past both margins")
            << a << 0.5 << 0.25 << "txtLabelName"
            << "Ada Lovelace" << QRectF(864, 504, 2730, 285);
        QTest::newRow("street") << a << 0.5 << 0.25 << "txtLabelStreetApt"
                                << "12 Elm Street" << QRectF(864, 792, 2730, 300);
        QTest::newRow("city, state, three blanks, ZIP")
            << a << 0.5 << 0.25 << "txtLabelCityState"
            << "Springfield, IL   62704" << QRectF(864, 1080, 2730, 285);
        QTest::newRow("country/ZIP field stays empty") << a << 0.5 << 0.25 << "txtLabelCountryZip"
                                                       << "" << QRectF(2736, 1080, 858, 285);
        PostalAddress withCountry = a;
        withCountry.country = QStringLiteral("USA");
        QTest::newRow("country not printed")
            << withCountry << 0.5 << 0.25 << "txtLabelCityState"
            << "Springfield, IL   62704" << QRectF(864, 1080, 2730, 285);
        // Missing parts leave their separators standing: the comma stays without a city, and the
        // three blanks stay without a ZIP.
        PostalAddress nullCity = a;
        nullCity.city = QString();
        QTest::newRow("null city keeps separators")
            << nullCity << 0.5 << 0.25 << "txtLabelCityState"
            << ", IL   62704" << QRectF(864, 1080, 2730, 285);
        PostalAddress noZip = a;
        noZip.zip = QString();
        QTest::newRow("no ZIP leaves three blanks")
            << noZip << 0.5 << 0.25 << "txtLabelCityState"
            << "Springfield, IL   " << QRectF(864, 1080, 2730, 285);
        QTest::newRow("zero margins: 144 from the corner")
            << a << 0.0 << 0.0 << "txtLabelName"
            << "Ada Lovelace" << QRectF(144, 144, 2730, 285);
        // 1/64 inch is 22.5 twips and 3/64 inch 67.5: halves go to the even neighbour.
        QTest::newRow("half twips round to even") << a << 1.0 / 64 << 3.0 / 64 << "txtLabelName"
                                                  << "Ada Lovelace" << QRectF(166, 212, 2730, 285);
    }
    void labelPlacement() {
        QFETCH(PostalAddress, address);
        QFETCH(double, leftInches);
        QFETCH(double, topInches);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QRectF, rect);

        const ReportLayout label = AddressLabel::single(address, sizes(leftInches, topInches));
        // The margins move the fields but leave the report width as designed, 4 inches.
        QCOMPARE(label.reportWidth(), 5760.0);
        const PlacedField f = placed(label, LetterTwips, field);
        QCOMPARE(f.text, text);
        QCOMPARE(f.rect, rect);
        QCOMPARE(f.font, (ReportFont{QStringLiteral("Arial"), 8.25, true}));
    }

    // The recipient's block lies 425 twips in and down for each inch of the envelope: 9.5 × 425 =
    // 4037.5 and 4.125 × 425 = 1753.125, to which the header height is added. The lines then
    // follow 285 apart. Unlike label margins, these positions are not rounded to whole twips.
    void envelopePlacement_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<std::optional<ReturnAddress>>("from");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRectF>("rect");

        const std::optional<ReturnAddress> on = grace();
        const std::optional<ReturnAddress> off;
        // The page header is as tall as the return-address lines it prints (576 + 285 = 861),
        // and 330 when it prints none; X = 4037.5, Y = 1753.125.
        QTest::newRow("recipient name") << 9.5 << 4.125 << on << "txtAddName2"
                                        << "Ada Lovelace" << QRectF(4037.5, 2614.125, 4608, 285);
        QTest::newRow("recipient street") << 9.5 << 4.125 << on << "txtStreetApt2"
                                          << "12 Elm Street" << QRectF(4037.5, 2899.125, 4608, 300);
        QTest::newRow("recipient city line")
            << 9.5 << 4.125 << on << "txtCityState2"
            << "Springfield, IL   62704" << QRectF(4037.5, 3184.125, 5040, 285);
        QTest::newRow("recipient fourth line empty") << 9.5 << 4.125 << on << "txtCountryZip2"
                                                     << "" << QRectF(4037.5, 3469.125, 4752, 285);
        QTest::newRow("no gap without return address")
            << 9.5 << 4.125 << off << "txtAddName2"
            << "Ada Lovelace" << QRectF(4037.5, 2083.125, 4608, 285);
        QTest::newRow("10 by 5 envelope") << 10.0 << 5.0 << on << "txtAddName2"
                                          << "Ada Lovelace" << QRectF(4250, 2986, 4608, 285);
        QTest::newRow("6.5 by 3.625 envelope, no return address")
            << 6.5 << 3.625 << off << "txtAddName2"
            << "Ada Lovelace" << QRectF(2762.5, 330 + 1540.625, 4608, 285);
        // The sender's lines start at the top of the page, 144 in; the label margins of 0.5 and
        // 0.25 that envelopePlacement passes do not move them.
        QTest::newRow("sender name") << 9.5 << 4.125 << on << "txtMyName"
                                     << "Grace Hopper" << QRectF(144, 0, 2880, 288);
        QTest::newRow("sender street") << 9.5 << 4.125 << on << "txtMyStreetApt"
                                       << "1 Navy Way" << QRectF(144, 288, 2880, 300);
        QTest::newRow("sender city line, Null country/ZIP")
            << 9.5 << 4.125 << on << "txtMyCityState"
            << "Arlington, VA" << QRectF(144, 576, 2880, 285);
        QTest::newRow("sender fourth line never filled") << 9.5 << 4.125 << on << "txtMyCountryZip"
                                                         << "" << QRectF(144, 864, 1140, 285);
        // The fields are still placed, or placed() would throw, but hold no text. The null
        // rectangle tells envelopePlacement not to compare positions.
        for (const char* field : {"txtMyName", "txtMyStreetApt", "txtMyCityState"})
            QTest::addRow("return address off empties %s", field)
                << 9.5 << 4.125 << off << field << "" << QRectF();
    }
    void envelopePlacement() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(std::optional<ReturnAddress>, from);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QRectF, rect);

        const ReportLayout envelope =
            Envelope::compose(springfield(), sizes(0.5, 0.25, width, height), from);
        const PlacedField f = placed(envelope, envelopePaper(envelope), field);
        QCOMPARE(f.text, text);
        if (!rect.isNull())
            QCOMPARE(f.rect, rect);
    }

    // A country/ZIP text of up to six characters is joined to the city line by two blanks. Null
    // adds nothing, an empty text still adds the two blanks, and seven characters are dropped.
    void returnCityLine_data() {
        QTest::addColumn<std::optional<QString>>("countryZip");
        QTest::addColumn<QString>("line");
        QTest::newRow("Null") << std::optional<QString>() << "Arlington, VA";
        QTest::newRow("empty") << std::optional<QString>(QString()) << "Arlington, VA  ";
        QTest::newRow("5 characters") << std::optional<QString>("22201") << "Arlington, VA  22201";
        QTest::newRow("6 characters")
            << std::optional<QString>("USA 22") << "Arlington, VA  USA 22";
        QTest::newRow("7 characters printed nowhere")
            << std::optional<QString>("USA 222") << "Arlington, VA";
    }
    void returnCityLine() {
        QFETCH(std::optional<QString>, countryZip);
        QFETCH(QString, line);
        ReturnAddress from = grace();
        from.countryZip = countryZip;
        const ReportLayout envelope = Envelope::compose(springfield(), sizes(0, 0), from);
        QCOMPARE(envelope.field("rptHeader", "txtMyCityState").text, line);
        // A text too long for the city line does not move to the fourth line either.
        QCOMPARE(envelope.field("rptHeader", "txtMyCountryZip").text, QString());
    }

    // A return address that is present but has null lines must not stop the envelope; std::nullopt
    // would mean no return address at all.
    void envelopeNullSenderLinesPrintEmpty() {
        const ReportLayout envelope =
            Envelope::compose(springfield(), sizes(0, 0), ReturnAddress{});
        QCOMPARE(placed(envelope, envelopePaper(envelope), "txtMyName").text, QString());
        QCOMPARE(placed(envelope, envelopePaper(envelope), "txtAddName2").text,
                 QStringLiteral("Ada Lovelace"));
    }

    // Tops are counted within the section: 1753.125 + 285 for the street and + 570 for the city
    // line. That line ends at 2608.125, below the designed 1830, so the effective height grows
    // while height() keeps the design. The header likewise goes from 330 to 861 when it prints a
    // sender.
    void envelopeBodyGrowsToHoldRecipient() {
        const ReportLayout envelope = Envelope::compose(springfield(), sizes(0, 0), grace());
        QCOMPARE(envelope.fieldTop("rptBody", "txtStreetApt2"), 2038.125);
        QCOMPARE(envelope.fieldTop("rptBody", "txtCityState2"), 2323.125);
        const ReportSection& body = envelope.section("rptBody");
        QCOMPARE(body.height(), 1830.0);
        // The fourth lines never print, so they take no room.
        QCOMPARE(body.effectiveHeight(), 1753.125 + 570 + 285);
        QCOMPARE(envelope.section("rptHeader").height(), 330.0);
        QCOMPARE(envelope.section("rptHeader").effectiveHeight(), 576.0 + 285);
        const ReportLayout plain = Envelope::compose(springfield(), sizes(0, 0), std::nullopt);
        QCOMPARE(plain.section("rptHeader").effectiveHeight(), 330.0);
    }

    void envelopePageIsLandscapeEnvelope() {
        const ReportLayout envelope = Envelope::compose(springfield(), sizes(0, 0), grace());
        const QPageLayout page = ReportRenderer::pageLayoutFor(envelope, QPageLayout());
        QCOMPARE(page.orientation(), QPageLayout::Landscape);
        QCOMPARE(page.fullRect(QPageLayout::Point).size(), QSizeF(9.5 * 72, 4.125 * 72));
        QCOMPARE(envelope.margins(), QMarginsF());
        QCOMPARE(envelope.reportWidth(), 2850.0);
        QCOMPARE(envelope.paperName(), QStringLiteral("envelope"));
    }

    // A label has no paper of its own, so size and orientation come from the printer. The mode
    // becomes full-page, in which positions count from the edge of the sheet and not from the
    // printable area.
    void labelKeepsPrinterPage() {
        const ReportLayout label = AddressLabel::single(springfield(), sizes(0.5, 0.25));
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
        const QPageLayout page = ReportRenderer::pageLayoutFor(label, a4);
        QCOMPARE(page.pageSize().id(), QPageSize::A4);
        QCOMPARE(page.orientation(), QPageLayout::Landscape);
        QCOMPARE(page.mode(), QPageLayout::FullPageMode);
    }

    void allLabels() {
        PostalAddress second{QStringLiteral("Bob Stone"), QString(), QString(),
                             QStringLiteral("NY"),        QString(), QStringLiteral("USA")};
        PostalAddress third = springfield();
        third.name = QStringLiteral("Cy Young");
        const ReportLayout label =
            AddressLabel::all({springfield(), second, third}, sizes(0.5, 0.25));
        const QList<ReportPage> pages = ReportRenderer::paginate(label, LetterTwips);
        QCOMPARE(pages.size(), 3);
        const QStringList names{"Ada Lovelace", "Bob Stone", "Cy Young"};
        const QStringList streets{"12 Elm Street", "", "12 Elm Street"};
        // The second address has no city and no ZIP, so only the separators surround its state;
        // its country is not printed.
        const QStringList cities{"Springfield, IL   62704", ", NY   ", "Springfield, IL   62704"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pages[i].find("txtLabelName")->text, names[i]);
            QCOMPARE(pages[i].find("txtLabelName")->rect, QRectF(864, 504, 2730, 285));
            QCOMPARE(pages[i].find("txtLabelStreetApt")->text, streets[i]);
            QCOMPARE(pages[i].find("txtLabelCityState")->text, cities[i]);
            QCOMPARE(pages[i].find("txtLabelCityState")->rect, QRectF(864, 1080, 2730, 285));
        }
        // The designed layout itself is untouched: a later single label starts from it.
        QCOMPARE(label.field("rptBody", "txtLabelName").text, QString());
        // A single label has no data source. With all(), the pages take their texts from the
        // addresses while the layout's own fields stay empty.
        QVERIFY(AddressLabel::single(second, sizes(0, 0)).dataSource() == std::nullopt);
    }

    void noAddressesIsAnErrorNotABlankPage() {
        // all() accepts an empty list; the error comes only when the pages are made.
        const ReportLayout label = AddressLabel::all({}, sizes(0.5, 0.25));
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportRenderer::paginate(label, LetterTwips));
    }

    // An empty column means that the sizes are valid. Margins may run from 0 to 20 inches and the
    // sides of the envelope from 1 to 24; NaN and infinity count as no number. The column tells
    // which value is wrong.
    void badSizes_data() {
        QTest::addColumn<PrintSizes>("sizes");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");

        QTest::newRow("stored defaults") << sizes(0.5, 0.25) << ""
                                         << "";
        QTest::newRow("zero margins are valid") << sizes(0, 0) << ""
                                                << "";
        QTest::newRow("negative left margin") << sizes(-0.1, 0.25) << "z_add_label_width"
                                              << "Left Margin (Inches) must not be negative.";
        QTest::newRow("NaN top margin") << sizes(0.5, NaN) << "z_add_label_height"
                                        << "Top Margin (Inches) must be a number.";
        QTest::newRow("letters typed as top margin")
            << sizes(0.5, PrintSizeCheck::inchesFromText("abc")) << "z_add_label_height"
            << "Top Margin (Inches) must be a number.";
        QTest::newRow("infinite left margin") << sizes(Inf, 0) << "z_add_label_width"
                                              << "Left Margin (Inches) must be a number.";
        QTest::newRow("absurd top margin") << sizes(0, 1e6) << "z_add_label_height"
                                           << "Top Margin (Inches) must be at most 20 inches.";
        QTest::newRow("zero envelope width") << sizes(0, 0, 0, 4.125) << "z_add_envel_width"
                                             << "Envelope Width (Inches) must be at least 1 inch.";
        QTest::newRow("negative envelope height")
            << sizes(0, 0, 9.5, -4) << "z_add_envel_height"
            << "Envelope Height (Inches) must be at least 1 inch.";
        QTest::newRow("absurd envelope width")
            << sizes(0, 0, 1e9, 4) << "z_add_envel_width"
            << "Envelope Width (Inches) must be at most 24 inches.";
        QTest::newRow("NaN envelope height") << sizes(0, 0, 9.5, NaN) << "z_add_envel_height"
                                             << "Envelope Height (Inches) must be a number.";
        // The envelope size is wrong here as well, but the left margin is checked first and only
        // the first fault is reported.
        QTest::newRow("first bad value is named") << sizes(-1, 0, 0, 0) << "z_add_label_width"
                                                  << "Left Margin (Inches) must not be negative.";
    }
    void badSizes() {
        // Hides the helper sizes() for the rest of this function.
        QFETCH(PrintSizes, sizes);
        QFETCH(QString, column);
        QFETCH(QString, message);

        const auto problem = PrintSizeCheck::all(sizes);
        QCOMPARE(problem.has_value(), !column.isEmpty());
        if (!problem)
            return;
        QCOMPARE(problem->column, column);
        QCOMPARE(problem->message, message);
        // The print operations refuse the same value with the same words.
        QCOMPARE(errorOf([&] {
                     // The column's prefix picks the print operation: margins are tried on a
                     // label, the envelope's sides on an envelope. Both must throw, and errorOf
                     // hands back the message.
                     if (column.startsWith("z_add_label"))
                         AddressLabel::single(springfield(), sizes);
                     else
                         Envelope::compose(springfield(), sizes, grace());
                 }),
                 message);
    }

    // Text that is no number gives NaN, not 0, because 0 is a valid margin and would pass the
    // check; NaN is caught by PrintSizeCheck::all. Blanks around the number are ignored, and the
    // decimal sign is a point.
    void inchesFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("inches");
        QTest::newRow("fraction") << "4.125" << 4.125;
        QTest::newRow("blanks around") << " 0.5 " << 0.5;
        QTest::newRow("letters") << "abc" << NaN;
        QTest::newRow("empty") << "" << NaN;
        QTest::newRow("decimal comma") << "4,125" << NaN;
    }
    void inchesFromText() {
        QFETCH(QString, text);
        QFETCH(double, inches);
        const double got = PrintSizeCheck::inchesFromText(text);
        // NaN does not equal itself under ==, so it is asked for by isnan.
        if (std::isnan(inches))
            QVERIFY(std::isnan(got));
        else
            QCOMPARE(got, inches);
    }

    // std::round would not do here: it takes halves away from zero and gives 23 for 22.5 and 1 for
    // 0.5, where the even neighbours are 22 and 0.
    void roundTwips_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<double>("rounded");
        QTest::newRow("whole") << 720.0 << 720.0;
        QTest::newRow("half to even below") << 22.5 << 22.0;
        QTest::newRow("half to even above") << 67.5 << 68.0;
        QTest::newRow("zero half") << 0.5 << 0.0;
        QTest::newRow("above half") << 1234.6 << 1235.0;
        QTest::newRow("below half") << 1234.4 << 1234.0;
    }
    void roundTwips() {
        QFETCH(double, twips);
        QFETCH(double, rounded);
        QCOMPARE(PrintSizeCheck::roundTwips(twips), rounded);
    }

    void unknownNamesAreClearErrors() {
        ReportLayout label = AddressLabel::single(springfield(), sizes(0, 0));
        QCOMPARE(errorOf([&] { label.setFieldText("rptBody", "txtLabelZip", "x"); }),
                 QStringLiteral("Section rptBody has no field named txtLabelZip."));
        QCOMPARE(errorOf([&] { label.section("rptHeader"); }),
                 QStringLiteral("Report rptPrintLabel has no section named rptHeader."));
        QVERIFY_THROWS_EXCEPTION(ReportError, label.fieldTop("rptFooter", "txtLabelName"));
        // A row may only use names of fields on the report, and Text1 is none.
        QVERIFY_THROWS_EXCEPTION(ReportError, label.setDataSource({{{"Text1", "x"}}}));
        // Numbers are checked as well: a negative height or margin, NaN and infinity are refused
        // before they reach the layout.
        QVERIFY_THROWS_EXCEPTION(ReportError, label.setSectionHeight("rptBody", -1));
        QVERIFY_THROWS_EXCEPTION(ReportError, label.setFieldLeft("rptBody", "txtLabelName", NaN));
        QVERIFY_THROWS_EXCEPTION(ReportError, label.setLeftMargin(-1));
        QVERIFY_THROWS_EXCEPTION(ReportError, label.setFurtherPageLength(Inf));
        // Nothing of the failed calls stuck.
        QCOMPARE(label.dataSource(), std::nullopt);
        // 4380 and 5760 are the designed height and width; a setter that stored its value before
        // checking it could change what is compared here.
        QCOMPARE(label.section("rptBody").height(), 4380.0);
        QCOMPARE(label.margins(), QMarginsF());
        QCOMPARE(label.reportWidth(), 5760.0);
    }

    // QPageLayout() is not a valid page. A label depends on the printer's page and must throw
    // here, while an envelope accepts the same argument because it brings its own paper.
    void labelWithoutAPageIsRefused() {
        const ReportLayout label = AddressLabel::single(springfield(), sizes(0, 0));
        QCOMPARE(errorOf([&] { ReportRenderer::paginate(label, QPageLayout()); }),
                 QStringLiteral("The page size for rptPrintLabel is not valid."));
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
