/*
 * Reads paper sizes and label products from XML and sorts the products into usable ones,
 * equivalents of others, other shapes and warnings. The known papers must be in place before
 * read(), since a product's paper is looked up while its element is read. Each helper starts on an
 * element's start tag and, unless the XML is broken, leaves the reader on its end tag, which the
 * loops depend on. While one product is read, problem_ holds the first fault found and rectangle_
 * tells whether a rectangle was seen.
 */
#include "report/LabelTemplateReader.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

namespace {
constexpr double TwipsPerPoint = 20;
constexpr double TwipsPerInch = 1440;
constexpr double TwipsPerMillimetre = TwipsPerInch / 25.4;
// More labels than any sheet has: a count beyond it is a mistake in the file.
constexpr int MostLabelsAcross = 1000;
// Rounding in the files' lengths: a label may touch the paper's edge.
constexpr double EdgeSlack = 20;

// A missing attribute and an empty one both give an empty string.
QString attribute(const QXmlStreamAttributes& attributes, const char* name) {
    return attributes.value(QLatin1String(name)).toString();
}

QString where(const QXmlStreamReader& xml) {
    return QStringLiteral("line %1").arg(xml.lineNumber());
}

// "2.625in" gives "in"; a number without a unit gives an empty string.
QString lengthUnit(const QString& text) {
    static const QRegularExpression unit(QStringLiteral("([a-z]*)\\s*$"));
    return unit.match(text.trimmed()).captured(1);
}
} // namespace

// A number without a unit is in points. No sign is accepted, so a length is never negative.
// "2.5in" gives 3600 twips, "10mm" about 566.9 and "11." 220.
std::optional<double> LabelTemplateReader::length(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?\\s*(pt|in|mm|cm|pc)?\\s*$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // "11." is a length as the files write it; QString reads the number without the point.
    QString number = match.captured(1);
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    const double value = (number + match.captured(2)).toDouble();
    const QString unit = match.captured(3);
    double twips = value * TwipsPerPoint;
    if (unit == u"in")
        twips = value * TwipsPerInch;
    else if (unit == u"mm")
        twips = value * TwipsPerMillimetre;
    else if (unit == u"cm")
        twips = value * 10 * TwipsPerMillimetre;
    else if (unit == u"pc")
        twips = value * 12 * TwipsPerPoint;
    // "1e999" fits the pattern but overflows to infinity, so it is refused here.
    if (!std::isfinite(twips))
        return std::nullopt;
    return twips;
}

// The root may have any name. Entries without two positive lengths are passed over, and a repeated
// id replaces the earlier size. The error text is written only on failure, when the pointer must
// be valid; papers read before an XML error are dropped.
std::optional<QHash<QString, QSizeF>> LabelTemplateReader::readPaperSizes(QIODevice& file,
                                                                          QString* error) {
    QXmlStreamReader xml(&file);
    QHash<QString, QSizeF> papers;
    if (xml.readNextStartElement()) {
        while (xml.readNextStartElement()) {
            if (xml.name() == u"Paper-size") {
                const auto attributes = xml.attributes();
                const auto width = length(attribute(attributes, "width"));
                const auto height = length(attribute(attributes, "height"));
                if (width && height && *width > 0 && *height > 0)
                    papers.insert(attribute(attributes, "id"), QSizeF(*width, *height));
            }
            // Moves to this element's end, so the next call finds its sibling and not a child.
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError() || papers.isEmpty()) {
        *error = xml.hasError() ? QStringLiteral("%1 at %2").arg(xml.errorString(), where(xml))
                                : QStringLiteral("it names no paper");
        return std::nullopt;
    }
    return papers;
}

LabelTemplateReader::Outcome LabelTemplateReader::read(QIODevice& file) {
    QXmlStreamReader xml(&file);
    // A foreign root ends the call with the lists untouched. If no root can be read at all, the
    // loop below does not run and the XML error leads to Failed.
    if (xml.readNextStartElement() && xml.name() != u"Glabels-templates")
        return Outcome::NotTemplates;
    while (!xml.hasError() && xml.readNextStartElement()) {
        if (xml.name() == u"Template")
            readTemplate(xml);
        else
            xml.skipCurrentElement();
    }
    if (!xml.hasError())
        return Outcome::Read;
    error_ = QStringLiteral("%1 at %2").arg(xml.errorString(), where(xml));
    // The lists are emptied whole, so a file that breaks off halfway leaves no products behind;
    // entries from an earlier read go as well.
    templates_.clear();
    equivalents_.clear();
    otherShapes_.clear();
    warnings_.clear();
    return Outcome::Failed;
}

// A product ends in exactly one place: equivalents_, otherShapes_, templates_ or, as a text,
// warnings_. After an XML error it ends in none, and read() reports the failure.
void LabelTemplateReader::readTemplate(QXmlStreamReader& xml) {
    const auto attributes = xml.attributes();
    LabelTemplate product;
    product.brand = attribute(attributes, "brand");
    product.part = attribute(attributes, "part");
    const QString sameAs = attribute(attributes, "equiv");
    if (!sameAs.isEmpty()) {
        equivalents_.append({product.brand, product.part, sameAs});
        xml.skipCurrentElement();
        return;
    }
    product.description = attributes.hasAttribute(QLatin1String("_description"))
                              ? attribute(attributes, "_description")
                              : attribute(attributes, "description");
    // Both belong to a single product and must be reset before setPaper, which may already record
    // a problem.
    problem_.clear();
    rectangle_ = false;
    // Taken now because the reader will stand on the end tag when a warning is written.
    const int line = int(xml.lineNumber());
    // Reads the template's own attributes, so it must run before the loop moves the reader to a
    // child.
    setPaper(xml, product);
    while (xml.readNextStartElement()) {
        if (xml.name() == u"Label-rectangle" && !rectangle_)
            readRectangle(xml, product);
        else
            xml.skipCurrentElement();
    }
    if (xml.hasError())
        return;
    // Tested before problem_, so a product of another shape gives no warning even if its paper is
    // unknown.
    if (!rectangle_) {
        otherShapes_.append(product.key());
        return;
    }
    // An earlier problem is more exact: an unreadable width also leaves the label at 0, which
    // problemWith would report only as a missing size.
    if (problem_.isEmpty())
        problem_ = problemWith(product);
    if (problem_.isEmpty())
        templates_.append(product);
    else
        warnings_.append(QStringLiteral("%1 (line %2) left out: %3")
                             .arg(product.key().trimmed(), QString::number(line), problem_));
}

void LabelTemplateReader::setPaper(QXmlStreamReader& xml, LabelTemplate& product) {
    product.paperId = attribute(xml.attributes(), "size");
    if (product.paperId == u"Other")
        product.paper = QSizeF(attributeLength(xml, "width").value_or(0),
                               attributeLength(xml, "height").value_or(0));
    else if (papers_.contains(product.paperId))
        product.paper = papers_.value(product.paperId);
    else
        problem_ = QStringLiteral("the paper \"%1\" is unknown").arg(product.paperId);
}

// Only the first rectangle of a product gets here. Its own attributes are read before the loop,
// which moves the reader to the children.
void LabelTemplateReader::readRectangle(QXmlStreamReader& xml, LabelTemplate& product) {
    rectangle_ = true;
    const QString width = attribute(xml.attributes(), "width");
    product.label = QSizeF(attributeLength(xml, "width").value_or(0),
                           attributeLength(xml, "height").value_or(0));
    product.cornerRadius = attributeLength(xml, "round").value_or(0);
    const QString unit = lengthUnit(width);
    // The unit of the width decides. Failing in, mm or cm, the paper does: "189pt" is shown in
    // inches on "US-Letter" and in millimetres on "A4".
    product.inches = unit == u"in" || (unit != u"mm" && unit != u"cm" &&
                                       product.paperId.startsWith(QLatin1String("US")));
    // Each Layout adds a block of labels, while a further Markup-margin replaces the one before.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"Markup-margin") {
            product.markupMargin = attributeLength(xml, "size").value_or(0);
        } else if (xml.name() == u"Layout") {
            LabelTemplate::Grid grid;
            grid.nx = attributeCount(xml, "nx");
            grid.ny = attributeCount(xml, "ny");
            grid.x0 = attributeLength(xml, "x0").value_or(0);
            grid.y0 = attributeLength(xml, "y0").value_or(0);
            grid.dx = attributeLength(xml, "dx").value_or(0);
            grid.dy = attributeLength(xml, "dy").value_or(0);
            product.grids.append(grid);
        }
        xml.skipCurrentElement();
    }
}

// A missing length is 0, as the templates write it; one that is there must be a length.
std::optional<double> LabelTemplateReader::attributeLength(QXmlStreamReader& xml,
                                                           const char* name) {
    const QString text = attribute(xml.attributes(), name);
    if (text.isEmpty())
        return 0.0;
    const auto twips = length(text);
    // Only the first problem is kept. The caller still gets no value and goes on with 0, so the
    // element is read to its end.
    if (!twips && problem_.isEmpty())
        problem_ = QStringLiteral("%1=\"%2\" is not a length").arg(QLatin1String(name), text);
    return twips;
}

// Unlike a length, a count must be present: a missing one fails toInt and gives 0. A count of 5000
// is returned as it is, but problem_ is then set, which keeps readTemplate from calling
// problemWith, where labelRects would build every label.
int LabelTemplateReader::attributeCount(QXmlStreamReader& xml, const char* name) {
    bool ok = false;
    const int count = xml.attributes().value(QLatin1String(name)).toInt(&ok);
    if ((!ok || count < 1 || count > MostLabelsAcross) && problem_.isEmpty())
        problem_ = QStringLiteral("%1 is not a number of labels").arg(QLatin1String(name));
    return ok ? count : 0;
}

// A product whose labels cannot be placed on its paper is of no use for printing addresses.
QString LabelTemplateReader::problemWith(const LabelTemplate& product) const {
    if (product.brand.isEmpty() || product.part.isEmpty())
        return QStringLiteral("it has no brand or part number");
    if (product.paper.width() <= 0 || product.paper.height() <= 0)
        return QStringLiteral("its paper has no size");
    if (product.label.width() <= 0 || product.label.height() <= 0)
        return QStringLiteral("its labels have no size");
    if (product.grids.isEmpty())
        return QStringLiteral("it places no label");
    // A label hanging a little over the edge is kept: a line that would be cut there is refused
    // when the sheet is printed. A label that starts off the paper is a mistake in the file.
    const QRectF paper =
        QRectF(QPointF(), product.paper).adjusted(-EdgeSlack, -EdgeSlack, EdgeSlack, EdgeSlack);
    // Only the top left corner counts, with a slack of 20 twips: a label starting at x = -15 is
    // kept, one at -25 is refused.
    for (const QRectF& label : product.labelRects())
        if (!paper.contains(label.topLeft()))
            return QStringLiteral("a label starts off its paper");
    return QString();
}
