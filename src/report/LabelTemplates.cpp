/*
 * Builds the list of label products from a folder of XML files. read() loads the named papers
 * first, then gives every other XML file a LabelTemplateReader of its own and gathers products,
 * equivalents and other shapes in one result. Equivalents are resolved after the last file,
 * because one may refer to a product in a later file. byKey_ holds positions in products_, so
 * whatever reorders that list must rebuild the index, as sort() does at the end.
 */
#include "report/LabelTemplates.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(labelTemplates, "cofferly.labels")

const QString PackageFolder = QStringLiteral("libglabels-3.0/templates");
const QString PaperSizesFile = QStringLiteral("paper-sizes.xml");
} // namespace

QString LabelTemplates::installedFolder() {
    const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation, PackageFolder,
                                                 QStandardPaths::LocateDirectory);
    // The fallback path need not exist: read() answers a missing folder with an empty result and
    // no warning.
    return found.isEmpty() ? QStringLiteral("/usr/share/") + PackageFolder : found;
}

LabelTemplates LabelTemplates::read(const QString& folder) {
    LabelTemplates result;
    const QDir dir(folder);
    if (!dir.exists())
        return result;
    QHash<QString, QSizeF> papers;
    if (!result.readPaperSizes(dir.filePath(PaperSizesFile), papers))
        return result;
    QList<LabelTemplateReader::Equivalent> equivalents;
    // Sorting by name settles which of two products with the same key wins, since add() keeps the
    // first it meets.
    const QStringList files = dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        if (file != PaperSizesFile)
            result.readFile(dir.filePath(file), papers, equivalents);
    result.addEquivalents(equivalents);
    result.sort();
    return result;
}

// Without the named papers no template that names one can be placed: none is read.
bool LabelTemplates::readPaperSizes(const QString& path, QHash<QString, QSizeF>& papers) {
    QFile file(path);
    // This reason stands when open() fails; the reader gets the same string to replace it when
    // parsing fails.
    QString error = QStringLiteral("it cannot be opened");
    if (file.open(QIODevice::ReadOnly)) {
        if (const auto read = LabelTemplateReader::readPaperSizes(file, &error)) {
            papers = *read;
            return true;
        }
    }
    warn(QStringLiteral("%1 skipped, so no label sheet can be used: %2").arg(path, error));
    return false;
}

void LabelTemplates::readFile(const QString& path, const QHash<QString, QSizeF>& papers,
                              QList<LabelTemplateReader::Equivalent>& equivalents) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(QStringLiteral("%1 skipped: it cannot be opened").arg(name));
        return;
    }
    // The reader gathers its results in members, so a fresh one keeps this file's products and
    // warnings apart from those of the file before.
    LabelTemplateReader reader(papers);
    switch (reader.read(file)) {
    case LabelTemplateReader::Outcome::NotTemplates:
        return;
    case LabelTemplateReader::Outcome::Failed:
        warn(QStringLiteral("%1 skipped: %2").arg(name, reader.error()));
        return;
    case LabelTemplateReader::Outcome::Read:
        break;
    }
    for (const QString& warning : reader.warnings())
        warn(QStringLiteral("%1: %2").arg(name, warning));
    for (const LabelTemplate& product : reader.templates())
        add(product, name);
    equivalents.append(reader.equivalents());
    for (const QString& key : reader.otherShapes())
        otherShapes_.insert(key);
}

void LabelTemplates::add(const LabelTemplate& product, const QString& file) {
    if (byKey_.contains(product.key())) {
        warn(QStringLiteral("%1: %2 is described twice; the first is kept")
                 .arg(file, product.key()));
        return;
    }
    // The size before the append is the new product's index, so these two lines must keep their
    // order.
    byKey_.insert(product.key(), products_.size());
    products_.append(product);
}

// A product may be the same as one that is itself the same as another: resolved until no more
// can be.
void LabelTemplates::addEquivalents(QList<LabelTemplateReader::Equivalent> equivalents) {
    // With A the same as B, B the same as C and only C described, the first pass may have to leave
    // A but adds B, and the next pass finds B for A. Each further pass needs an entry removed by
    // the last, so two products that name only each other end the loop and stay in the list.
    for (bool progress = true; progress && !equivalents.isEmpty();) {
        progress = false;
        for (auto it = equivalents.begin(); it != equivalents.end();) {
            // The other part is looked up under the same brand.
            const LabelTemplate* original = find(it->brand + QLatin1Char(' ') + it->sameAs);
            if (!original) {
                ++it;
                continue;
            }
            // A copy is needed because add() appends to products_, which can move its elements and
            // leave the found pointer dangling.
            LabelTemplate copy = *original;
            copy.part = it->part;
            // In a chain this names the product directly referred to, not the one at the chain's
            // end.
            copy.equivalentTo = original->key();
            add(copy, QStringLiteral("equivalents"));
            // The entry goes even when add() refused the copy as a duplicate; that has already
            // been warned of.
            it = equivalents.erase(it);
            progress = true;
        }
    }
    // Runs after the loop above, so that the warnings below name just the products whose
    // counterpart is neither described nor of another shape.
    passOverOtherShapes(equivalents);
    for (const auto& missing : std::as_const(equivalents))
        warn(QStringLiteral("%1 %2 left out: it is the same as %3, which is not described")
                 .arg(missing.brand, missing.part, missing.sameAs));
}

// A product the same as a round label or a disc is of that shape too: passed over in silence.
void LabelTemplates::passOverOtherShapes(QList<LabelTemplateReader::Equivalent>& equivalents) {
    for (bool progress = true; progress;) {
        progress = false;
        for (auto it = equivalents.begin(); it != equivalents.end();) {
            if (!otherShapes_.contains(it->brand + QLatin1Char(' ') + it->sameAs)) {
                ++it;
                continue;
            }
            // Adding this product's own key lets a later entry or pass drop those that are the
            // same as it.
            otherShapes_.insert(it->brand + QLatin1Char(' ') + it->part);
            it = equivalents.erase(it);
            progress = true;
        }
    }
}

void LabelTemplates::sort() {
    QCollator collator(QLocale(QLocale::English));
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Products that compare equal, such as parts differing only in case, keep the order in which
    // they were added.
    std::stable_sort(products_.begin(), products_.end(),
                     [&](const LabelTemplate& a, const LabelTemplate& b) {
                         if (const int brand = collator.compare(a.brand, b.brand))
                             return brand < 0;
                         return collator.compare(a.part, b.part) < 0;
                     });
    byKey_.clear();
    for (qsizetype i = 0; i < products_.size(); ++i)
        byKey_.insert(products_[i].key(), i);
}

// The pointer leads into products_ and is good only until that list changes or is destroyed.
const LabelTemplate* LabelTemplates::find(const QString& key) const {
    const auto it = byKey_.constFind(key);
    return it == byKey_.cend() ? nullptr : &products_[*it];
}

void LabelTemplates::warn(const QString& text) {
    qCWarning(labelTemplates, "%s", qPrintable(text));
    warnings_.append(text);
}
