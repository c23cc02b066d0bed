#include "Failures.h"
#include "PdfWords.h"
#include "report/AddressLabel.h"
#include "report/Envelope.h"
#include "report/LineFit.h"
#include "report/ReportError.h"
#include "report/ReportFitError.h"
#include "report/ReportRenderer.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

Q_DECLARE_METATYPE(PostalAddress)
Q_DECLARE_METATYPE(PrintSizes)

namespace {
const QPageLayout Letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
// Shrinks to fit a label's line (1.9 inches at 8.25 pt) and an envelope's (3.2 inches at 12 pt).
const QString LongStreet = QStringLiteral("4017 Westminster Boulevard, Apartment 12B");
// Fits no line even at 6 pt.
const QString VeryLongStreet = LongStreet + QStringLiteral(", Building C, Rear Entrance Behind "
                                                           "The Old Mill");
// Rounding between pdftotext's boxes and the paper's edge.
constexpr double EdgeTolerance = 0.5;

PostalAddress withStreet(const QString& street) {
    return {QStringLiteral("Ada Lovelace"), street,
            QStringLiteral("Springfield"),  QStringLiteral("IL"),
            QStringLiteral("62704"),        QString()};
}

const ReturnAddress Sender{QStringLiteral("Grace Hopper"), QStringLiteral("1 Navy Way"),
                           QStringLiteral("Arlington, VA"), std::nullopt};

ReportLayout compose(const QString& kind, const PrintSizes& sizes, const PostalAddress& to) {
    if (kind == u"label")
        return AddressLabel::single(to, sizes);
    return Envelope::compose(to, sizes, Sender);
}

// The printed lines, as the words a reader of the page would find.
QStringList wordsOf(const ReportLayout& report) {
    QStringList words;
    for (const ReportSection& section : report.sections())
        for (const ReportField& field : section.fields())
            words << field.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words;
}

QStringList fieldNames(const QList<LineMisfit>& lines) {
    QStringList names;
    for (const LineMisfit& line : lines)
        names << line.field;
    return names;
}

} // namespace

using Failures::fitErrorOf;

// Labels and envelopes of every size either print each line whole inside the paper, in a smaller
// face where that makes it fit, or say before anything is shown which line does not fit and why.
class TestReportFit : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    static void addRows(const QString& kind, const QString& size, const PrintSizes& sizes,
                        const QString& tooLong) {
        QTest::addRow("%s %s, short lines", qPrintable(kind), qPrintable(size))
            << kind << sizes << withStreet(QStringLiteral("12 Elm Street")) << QStringList{}
            << false;
        QTest::addRow("%s %s, long street", qPrintable(kind), qPrintable(size))
            << kind << sizes << withStreet(LongStreet) << QStringList{} << true;
        QTest::addRow("%s %s, very long street", qPrintable(kind), qPrintable(size))
            << kind << sizes << withStreet(VeryLongStreet) << QStringList{tooLong} << false;
    }

  private slots:
    // Labels on Letter paper at the stored margins, envelopes of their stored sizes with the
    // return address on; "misfits" are the lines the user is told about, "shrunk" that the
    // street prints smaller than its designed face.
    void sizesByContent_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<PrintSizes>("sizes");
        QTest::addColumn<PostalAddress>("address");
        QTest::addColumn<QStringList>("misfits");
        QTest::addColumn<bool>("shrunk");

        for (double margin : {0.0, 1.0, 5.0})
            addRows(QStringLiteral("label"), QStringLiteral("margins %1 in").arg(margin),
                    {margin, margin, 9.5, 4.125}, QStringLiteral("txtLabelStreetApt"));
        const QList<std::pair<double, double>> envelopes{
            {9.5, 4.125}, {6.5, 3.625}, {4.5, 9.5}, {24, 24}};
        for (const auto& [width, height] : envelopes)
            addRows(QStringLiteral("envelope"), QStringLiteral("%1 x %2").arg(width).arg(height),
                    {0.5, 0.25, width, height}, QStringLiteral("txtStreetApt2"));

        // The paper's own edges: lines pushed past them by a margin or a small envelope.
        const PostalAddress plain = withStreet(QStringLiteral("12 Elm Street"));
        QTest::newRow("label, left margin 8 in: 0.4 inch left for every line")
            << "label" << PrintSizes{8, 0, 9.5, 4.125} << plain
            << QStringList{"txtLabelName", "txtLabelStreetApt", "txtLabelCityState"} << false;
        QTest::newRow("label, top margin 10.5 in: the city line at the bottom edge")
            << "label" << PrintSizes{0, 10.5, 9.5, 4.125} << plain
            << QStringList{"txtLabelCityState"} << false;
        // Below the return address (861) and 425 twips more, the name's box ends past the edge
        // and is printed smaller; street and city begin past it.
        QTest::newRow("envelope 3 x 1: street and city past the bottom edge")
            << "envelope" << PrintSizes{0, 0, 3, 1} << plain
            << QStringList{"txtStreetApt2", "txtCityState2"} << false;
    }
    void sizesByContent() {
        QFETCH(QString, kind);
        QFETCH(PrintSizes, sizes);
        QFETCH(PostalAddress, address);
        QFETCH(QStringList, misfits);
        QFETCH(bool, shrunk);

        const ReportLayout report = compose(kind, sizes, address);
        const QString path = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
        const auto error = fitErrorOf([&] {
            ReportRenderer::paginate(report, Letter);
            QPdfWriter writer(path);
            writer.setPageLayout(Letter);
            ReportRenderer::render(report, writer);
        });
        if (!misfits.isEmpty()) {
            // Told before anything is painted: no page shows the line cut.
            QVERIFY(error);
            QCOMPARE(fieldNames(error->lines()), misfits);
            for (const LineMisfit& line : error->lines())
                QVERIFY2(error->message().contains(QStringLiteral("the %1 \"").arg(line.caption),
                                                   Qt::CaseInsensitive),
                         qPrintable(error->message()));
            QVERIFY(!QFileInfo::exists(path));
            return;
        }
        QVERIFY2(!error, error ? qPrintable(error->message()) : "");
        const PdfWords pdf(path);
        QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
        QCOMPARE(pdf.pages().size(), 1);
        const PdfWords::Page& page = pdf.pages().first();
        QStringList printed;
        for (const PdfWords::Word& word : page.words) {
            printed << word.text;
            const QRectF paper =
                QRectF(QPointF(), page.size)
                    .adjusted(-EdgeTolerance, -EdgeTolerance, EdgeTolerance, EdgeTolerance);
            QVERIFY2(paper.contains(word.box), qPrintable(word.text));
        }
        QCOMPARE(printed, wordsOf(report));

        const PdfWords::Word* street = page.find(QStringLiteral("Westminster"));
        const PdfWords::Word* name = page.find(QStringLiteral("Lovelace"));
        QVERIFY(name);
        if (shrunk) {
            QVERIFY(street);
            QVERIFY(street->box.height() < name->box.height() - 0.5);
        }
    }

    // Each reason names the line, what it says, and the length of the paper or margin that
    // leaves it no room.
    void misfitMessages_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<PrintSizes>("sizes");
        QTest::addColumn<QString>("street");
        QTest::addColumn<QString>("message");

        QTest::newRow("left margin")
            << "label" << PrintSizes{9, 0, 9.5, 4.125} << "12 Elm Street"
            << "The name line \"Ada Lovelace\" does not fit: it would start 9.10 inches from the "
               "paper's left edge (left margin 9.00 inches), beyond its right edge at 8.50 "
               "inches.";
        QTest::newRow("top margin")
            << "label" << PrintSizes{0, 10.5, 9.5, 4.125} << "12 Elm Street"
            << "The city line \"Springfield, IL   62704\" does not fit: it would start 11.00 "
               "inches "
               "below the paper's top edge (top margin 10.50 inches), beyond its bottom edge at "
               "11.00 inches.";
        // 330 + 425 + 570 twips: the line begins 115 twips above the edge, less than 6 pt.
        QTest::newRow("envelope height")
            << "envelope" << PrintSizes{0, 0, 3, 1} << "12 Elm Street"
            << "The city line \"Springfield, IL   62704\" does not fit: even at 6 pt it would run "
               "past the envelope's bottom edge at 1.00 inches, as it starts 0.92 inches below "
               "the top edge.";
    }
    void misfitMessages() {
        QFETCH(QString, kind);
        QFETCH(PrintSizes, sizes);
        QFETCH(QString, street);
        QFETCH(QString, message);
        const ReportLayout report =
            kind == u"label" ? AddressLabel::single(withStreet(street), sizes)
                             : Envelope::compose(withStreet(street), sizes, std::nullopt);
        const auto error = fitErrorOf([&] { ReportRenderer::paginate(report, Letter); });
        QVERIFY(error);
        QCOMPARE(error->message().split(QLatin1Char('\n')).first(), message);
    }

    // A line too long for its box says how much it needs and how wide the box is; its text is
    // quoted only so far as to recognise it.
    void tooLongLineIsMeasured() {
        const ReportLayout label = AddressLabel::single(withStreet(VeryLongStreet), {0, 0, 9.5, 4});
        const auto error = fitErrorOf([&] { ReportRenderer::paginate(label, Letter); });
        QVERIFY(error);
        const QString needs = QString::number(
            LineFit::extent(label.field("rptBody", "txtLabelStreetApt").font, 6, VeryLongStreet)
                    .width() /
                1440,
            'f', 2);
        QCOMPARE(error->message(),
                 QStringLiteral("The street line \"%1…\" does not fit: even at 6 pt it needs %2 "
                                "inches, but the line is 1.90 inches wide.")
                     .arg(VeryLongStreet.left(40).trimmed(), needs));
    }

    // The paper's right edge, not the box, leaves too little room: the margin is named.
    void lineCutByThePapersEdgeNamesTheMargin() {
        const ReportLayout label = AddressLabel::single(withStreet(LongStreet), {7, 0, 9.5, 4});
        const auto error = fitErrorOf([&] { ReportRenderer::paginate(label, Letter); });
        QVERIFY(error);
        QCOMPARE(fieldNames(error->lines()), QStringList{"txtLabelStreetApt"});
        QVERIFY2(error->lines().first().reason.contains(QStringLiteral(
                     "but it starts 7.10 inches from the paper's left edge (left "
                     "margin 7.00 inches), only 1.40 inches before its right edge.")),
                 qPrintable(error->message()));
    }

    // Every address's lines are checked; past five the rest are counted, and each line is
    // placed by its page.
    void manyMisfitsAreCounted() {
        QList<PostalAddress> addresses(7, withStreet(VeryLongStreet));
        const ReportLayout labels = AddressLabel::all(addresses, {0, 0, 9.5, 4});
        const auto error = fitErrorOf([&] { ReportRenderer::paginate(labels, Letter); });
        QVERIFY(error);
        QCOMPARE(error->lines().size(), 7);
        const QStringList sentences = error->message().split(QLatin1Char('\n'));
        QCOMPARE(sentences.size(), 6);
        QVERIFY(sentences[0].startsWith(QStringLiteral("On page 1: the street line \"4017")));
        QVERIFY(sentences[4].startsWith(QStringLiteral("On page 5: the street line")));
        QCOMPARE(sentences[5], QStringLiteral("2 more lines do not fit either."));
    }

    void pointSizeFor_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSizeF>("room");
        QTest::addColumn<bool>("fits");
        QTest::newRow("fits as designed") << "Ada Lovelace" << QSizeF(2730, 285) << true;
        QTest::newRow("shrinks") << LongStreet << QSizeF(2730, 285) << true;
        QTest::newRow("too long even at 6 pt") << VeryLongStreet << QSizeF(2730, 285) << false;
        QTest::newRow("too low even at 6 pt") << "Ada" << QSizeF(2730, 100) << false;
        QTest::newRow("no room") << "Ada" << QSizeF(0, 285) << false;
        QTest::newRow("trailing blanks take no room")
            << "Springfield, IL   " << QSizeF(1400, 285) << true;
    }
    // The size is the largest in quarter points at which the line fits, never below 6 pt.
    void pointSizeFor() {
        QFETCH(QString, text);
        QFETCH(QSizeF, room);
        QFETCH(bool, fits);
        const ReportFont face{QStringLiteral("Arial"), 8.25, true};
        const auto size = LineFit::pointSizeFor(face, text, room);
        QCOMPARE(size.has_value(), fits);
        const auto inside = [&](double points) {
            const QSizeF extent = LineFit::extent(face, points, text);
            return extent.width() <= room.width() + 0.5 && extent.height() <= room.height() + 0.5;
        };
        if (!size) {
            QVERIFY(!inside(LineFit::MinimumPointSize));
            return;
        }
        QVERIFY(*size >= LineFit::MinimumPointSize && *size <= face.pointSize);
        QVERIFY(inside(*size));
        if (*size < face.pointSize)
            QVERIFY(!inside(*size + LineFit::PointStep));
    }
};

QTEST_MAIN(TestReportFit)
#include "tst_report_fit.moc"
