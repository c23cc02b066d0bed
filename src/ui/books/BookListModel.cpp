#include "BookListModel.h"

int BookListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(lines_.size());
}

int BookListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant BookListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    if (index.column() == IdColumn)
        return QString::number(lines_.id(index.row()));
    return lines_.line(index.row());
}

void BookListModel::setLines(BookLines lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

void BookListModel::clear() {
    setLines(BookLines());
}
