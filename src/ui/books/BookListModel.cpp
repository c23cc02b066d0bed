#include "ui/books/BookListModel.h"

#include "data/db/Caseless.h"

#include <QColor>
#include <QFont>
#include <algorithm>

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
    if (lineRow < 0 || !searching())
        return int(lineRow);
    const auto shown = std::find(shown_.cbegin(), shown_.cend(), int(lineRow));
    return shown == shown_.cend() ? -1 : int(shown - shown_.cbegin());
}

void BookListModel::setLines(BookLines lines, FoldedLines alsoSearched) {
    beginResetModel();
    lines_ = std::move(lines);
    folded_.wipe();
    alsoSearched_ = std::move(alsoSearched);
    applySearch(false);
    endResetModel();
}

void BookListModel::clear() {
    setLines(BookLines());
}

void BookListModel::setAlsoSearched(FoldedLines alsoSearched) {
    beginResetModel();
    alsoSearched_ = std::move(alsoSearched);
    applySearch(false);
    endResetModel();
}

// A text that holds the one searched before can only narrow its result: only the lines shown
// are looked at again.
void BookListModel::search(const QString& text) {
    std::string needle = Caseless::folded(text);
    if (needle.empty()) {
        folded_.wipe();
        alsoSearched_.wipe();
    }
    if (needle == needle_)
        return;
    const bool narrowing = searching() && needle.find(needle_) != std::string::npos;
    beginResetModel();
    needle_ = std::move(needle);
    applySearch(narrowing);
    endResetModel();
}

bool BookListModel::matches(qsizetype lineRow) const {
    const QByteArrayView needle(needle_.data(), qsizetype(needle_.size()));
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
