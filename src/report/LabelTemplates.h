#pragma once

#include "report/LabelTemplate.h"
#include "report/LabelTemplateReader.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The label products a user can print address sheets on, read from the folder of label
// templates that the glabels-data package installs. A file that does not parse is skipped with
// a warning; a product that is the same as another takes that one's sheet. Sorted by brand, then
// part number as a person counts (5160 before 15160).
class LabelTemplates {
  public:
    // Where the package puts the templates, looked up in the system's data folders.
    static QString installedFolder();

    static LabelTemplates read(const QString& folder);

    // False when the folder holds no usable product, as when the package is not installed.
    bool isInstalled() const { return !products_.isEmpty(); }
    const QList<LabelTemplate>& all() const { return products_; }
    // The product stored under the key ("Avery 5160"), or nullptr.
    const LabelTemplate* find(const QString& key) const;
    // What was skipped and why, also logged as warnings.
    const QStringList& warnings() const { return warnings_; }

  private:
    bool readPaperSizes(const QString& path, QHash<QString, QSizeF>& papers);
    void readFile(const QString& path, const QHash<QString, QSizeF>& papers,
                  QList<LabelTemplateReader::Equivalent>& equivalents);
    void add(const LabelTemplate& product, const QString& file);
    void addEquivalents(QList<LabelTemplateReader::Equivalent> equivalents);
    void passOverOtherShapes(QList<LabelTemplateReader::Equivalent>& equivalents);
    void sort();
    void warn(const QString& text);

    QList<LabelTemplate> products_;
    QHash<QString, qsizetype> byKey_; // index in products_
    QSet<QString> otherShapes_;       // products of other shapes, passed over
    QStringList warnings_;
};
