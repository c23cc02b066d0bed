/*
 * Translates rows shown into lines of the book: without a search a row is the line's own number,
 * with one it is an index into shown_, the ascending numbers of the matching lines. The folded
 * texts of the lines are built when a search first needs them and are checked by their count
 * alone, so code that replaces the lines must also wipe or edit them. clear() moves the lines to
 * kept_ and showAgain() moves them back. Changes are announced as a model reset, which ends the
 * selection, except for appended second texts, which use a layout change to keep it.
 */
#include "ui/books/BookListModel.h"

#include "data/db/Caseless.h"

#include <QColor>
#include <QFont>
#include <algorithm>
#include <iterator>

int BookListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return searching() ? int(shown_.size()) : int(lines_.size());
}

int BookListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant BookListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const bool text = role == Qt::DisplayRole || role == Qt::AccessibleTextRole;
    if (index.column() == IdColumn)
        return text ? QVariant(QString::number(id(index.row()))) : QVariant();
    const bool blank = lines_.utf8(lineRow(index.row())).isEmpty();
    if (text)
        return blank ? placeholder_ : line(index.row());
    if (blank && role == Qt::FontRole) {
        QFont italic;
        italic.setItalic(true);
        return italic;
    }
    if (blank && role == Qt::ForegroundRole)
        return QColor(Qt::gray);
    return {};
}

int BookListModel::lineRow(int row) const {
    return searching() ? shown_.at(size_t(row)) : row;
}

QString BookListModel::line(int row) const {
    return lines_.line(lineRow(row));
}

qint64 BookListModel::id(int row) const {
    return lines_.id(lineRow(row));
}

int BookListModel::rowOf(qint64 id) const {
    const qsizetype lineRow = lines_.rowOf(id);
    // A record that is not listed passes its negative row through; without a search the line's
    // number is already the row.
    if (lineRow < 0 || !searching())
        return int(lineRow);
    const auto shown = std::find(shown_.cbegin(), shown_.cend(), int(lineRow));
    return shown == shown_.cend() ? -1 : int(shown - shown_.cbegin());
}

void BookListModel::setLines(BookLines lines, FoldedLines alsoSearched) {
    beginResetModel();
    lines_ = std::move(lines);
    kept_.reset();
    known_ = true;
    // Must go before applySearch(), which compares just the counts: new lines of the same number
    // would otherwise be searched by the old texts.
    folded_.wipe();
    alsoSearched_ = std::move(alsoSearched);
    applySearch(false);
    endResetModel();
}

void BookListModel::clear() {
    beginResetModel();
    // A second clear() in a row must not replace the lines kept aside with the empty ones.
    if (!kept_)
        kept_ = std::move(lines_);
    lines_ = BookLines();
    shown_.clear();
    endResetModel();
}

bool BookListModel::showAgain() {
    if (!known_)
        return false;
    beginResetModel();
    if (kept_) {
        lines_ = std::move(*kept_);
        kept_.reset();
    }
    applySearch(false);
    endResetModel();
    return true;
}

void BookListModel::forget() {
    setLines(BookLines());
    folded_.wipe();
    // Comes after setLines(), which marks even the empty lines as known; showAgain() would then
    // report success with nothing to show.
    known_ = false;
}

const BookLines* BookListModel::linesSetLast() const {
    if (!known_)
        return nullptr;
    return kept_ ? &*kept_ : &lines_;
}

// The second texts of the inserted lines are read before anything changes: where one cannot
// be read, they are let go of as where they were not all there.
void BookListModel::setEditedLines(BookLines lines, const std::vector<BookLines::Edit>& edits,
                                   const AlsoSearchedOf& alsoSearchedOf) {
    // Counts the lines the edits start from, also while clear() keeps them aside. Folded texts can
    // be edited row by row where there is one for each of these lines; a partial set is dropped
    // instead.
    const qsizetype before = linesSetLast() ? linesSetLast()->size() : 0;
    const bool foldedWhole = searching() && folded_.size() == before;
    bool alsoWhole = alsoSearchedOf && alsoSearched_.size() == before;
    std::vector<FoldedLines> alsoInserted;
    try {
        for (const BookLines::Edit& edit : edits) {
            if (alsoWhole && edit.kind == BookLines::Edit::Insert)
                alsoInserted.push_back(alsoSearchedOf(edit.id));
        }
    } catch (const std::exception&) {
        alsoWhole = false;
    }
    beginResetModel();
    auto alsoNext = alsoInserted.cbegin();
    // The edits are applied in the order given, so each row number refers to the rows as the edits
    // before it left them.
    for (const BookLines::Edit& edit : edits) {
        if (edit.kind == BookLines::Edit::Remove) {
            if (foldedWhole)
                folded_.remove(edit.row);
            if (alsoWhole)
                alsoSearched_.remove(edit.row);
            continue;
        }
        // The text is looked up by id, because edit.row counts in the half-edited rows and need
        // not be the line's row in the finished lines.
        if (foldedWhole)
            folded_.insertFolding(edit.row, lines.utf8(lines.rowOf(edit.id)));
        // alsoInserted was filled in the order of the edits, so one step per insertion keeps each
        // text with its line.
        if (alsoWhole)
            alsoSearched_.insertFolded(edit.row, (alsoNext++)->row(0));
    }
    if (!foldedWhole)
        folded_.wipe();
    if (!alsoWhole)
        alsoSearched_.wipe();
    // Moved after the loop, which still reads the inserted texts from these lines.
    lines_ = std::move(lines);
    kept_.reset();
    known_ = true;
    applySearch(false);
    endResetModel();
}

void BookListModel::setAlsoSearched(FoldedLines alsoSearched) {
    beginResetModel();
    alsoSearched_ = std::move(alsoSearched);
    applySearch(false);
    endResetModel();
}

void BookListModel::appendAlsoSearched(const FoldedLines& part) {
    const qsizetype first = alsoSearched_.size();
    for (qsizetype row = 0; row < part.size(); ++row)
        alsoSearched_.appendFolded(part.row(row));
    if (!searching())
        return;
    const QByteArrayView needle(needle_.data(), qsizetype(needle_.size()));
    std::vector<int> found;
    for (qsizetype row = first; row < alsoSearched_.size() && row < lines_.size(); ++row) {
        // A line that matches by its own text is already in shown_; leaving it out here keeps the
        // merged rows free of duplicates.
        if (!folded_.contains(row, needle) && alsoSearched_.contains(row, needle))
            found.push_back(int(row));
    }
    if (!found.empty())
        showAlso(found);
}

void BookListModel::showAlso(const std::vector<int>& lineRows) {
    emit layoutAboutToBeChanged();
    std::vector<int> shown;
    shown.reserve(shown_.size() + lineRows.size());
    // Both inputs are ascending, which merge needs and applySearch() and appendAlsoSearched()
    // keep: 1, 4 shown and 2 found give 1, 2, 4.
    std::merge(shown_.cbegin(), shown_.cend(), lineRows.cbegin(), lineRows.cend(),
               std::back_inserter(shown));
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& index : before) {
        const int lineRow = shown_.at(size_t(index.row()));
        const auto at = std::lower_bound(shown.cbegin(), shown.cend(), lineRow);
        after << createIndex(int(at - shown.cbegin()), index.column());
    }
    shown_ = std::move(shown);
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void BookListModel::forgetAlsoSearched() {
    // Without a search the second texts decide no row, so the views need no reset and keep their
    // selection.
    if (!searching()) {
        alsoSearched_.wipe();
        return;
    }
    beginResetModel();
    alsoSearched_.wipe();
    applySearch(false);
    endResetModel();
}

// A text that holds the one searched before can only narrow its result: only the lines shown
// are looked at again.
void BookListModel::search(const QString& text) {
    std::string needle = Caseless::folded(text);
    if (needle.empty())
        folded_.wipe();
    if (needle == needle_)
        return;
    // Going from "an" to "ann" or "man" narrows, since a line with the longer text also holds the
    // shorter; going back to "a" looks at every line again.
    const bool narrowing = searching() && needle.find(needle_) != std::string::npos;
    beginResetModel();
    needle_ = std::move(needle);
    applySearch(narrowing);
    endResetModel();
}

bool BookListModel::matches(qsizetype lineRow) const {
    const QByteArrayView needle(needle_.data(), qsizetype(needle_.size()));
    // The second texts may cover just the first lines so far, hence the check of the row before
    // the lookup.
    return folded_.contains(lineRow, needle) ||
           (lineRow < alsoSearched_.size() && alsoSearched_.contains(lineRow, needle));
}

void BookListModel::applySearch(bool narrowing) {
    if (!searching()) {
        shown_.clear();
        return;
    }
    if (folded_.size() != lines_.size())
        folded_ = FoldedLines::of(lines_);
    if (narrowing) {
        std::erase_if(shown_, [this](int row) { return !matches(row); });
        return;
    }
    shown_.clear();
    for (qsizetype row = 0; row < lines_.size(); ++row) {
        if (matches(row))
            shown_.push_back(int(row));
    }
}
