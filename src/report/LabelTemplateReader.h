#pragma once

#include "report/LabelTemplate.h"

#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

class QIODevice;
class QXmlStreamReader;

// Reads one file of label templates with Qt's XML stream reader: each product's paper, its
// rectangular labels and their layout, and the products that are the same as another. Labels of
// other shapes (round, oval, discs) take no address and are passed over.
class LabelTemplateReader {
  public:
    // A product that is sold as another: brand and part, and the part it is the same as.
    struct Equivalent {
        QString brand;
        QString part;
        QString sameAs;
    };

    enum class Outcome {
        Read,
        NotTemplates, // another file of the folder: vendors, categories, paper sizes
        Failed,       // not well-formed XML, or not what a templates file holds
    };

    // The named papers templates refer to (paper-sizes.xml); none when it does not parse.
    static std::optional<QHash<QString, QSizeF>> readPaperSizes(QIODevice& file, QString* error);

    // A length such as "2.625in", "70mm", "0.5cm", "12pc" or "9pt" (a bare number is points), in
    // twips; none when it is not a length or is negative.
    static std::optional<double> length(const QString& text);

    explicit LabelTemplateReader(const QHash<QString, QSizeF>& papers) : papers_(papers) {}

    // Reads a templates file. When it does not parse, nothing of it is kept and error() says
    // why. A product that cannot be used is left out with a warning.
    Outcome read(QIODevice& file);

    const QList<LabelTemplate>& templates() const { return templates_; }
    const QList<Equivalent>& equivalents() const { return equivalents_; }
    // Products passed over for their shape; those the same as them are passed over too.
    const QStringList& otherShapes() const { return otherShapes_; }
    const QStringList& warnings() const { return warnings_; }
    QString error() const { return error_; }

  private:
    void readTemplate(QXmlStreamReader& xml);
    void readRectangle(QXmlStreamReader& xml, LabelTemplate& product);
    std::optional<double> attributeLength(QXmlStreamReader& xml, const char* name);
    int attributeCount(QXmlStreamReader& xml, const char* name);
    void setPaper(QXmlStreamReader& xml, LabelTemplate& product);
    QString problemWith(const LabelTemplate& product) const;

    QHash<QString, QSizeF> papers_;
    QList<LabelTemplate> templates_;
    QList<Equivalent> equivalents_;
    QStringList otherShapes_;
    QStringList warnings_;
    QString error_;
    QString problem_; // what makes the product being read unusable
    bool rectangle_ = false;
};
