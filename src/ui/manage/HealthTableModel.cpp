/*
 * Serves the rows of a password report to a table view, read-only. A new list replaces the old one
 * whole, inside a model reset, after which the view asks again for counts, cells and headings.
 */
#include "ui/manage/HealthTableModel.h"

void HealthTableModel::setRows(QList<HealthReport::Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int HealthTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int HealthTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HealthTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const HealthReport::Row& row = rows_.at(index.row());
    // Answered before the column is looked at, so any cell of a row gives its id.
    if (role == IdRole)
        return row.id;
    // The tooltip repeats the cell, for text a narrow column cuts off.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case Title:
        return row.title;
    case UserName:
        return row.userName;
    case Problems:
        return row.problems();
    case Strength:
        return row.strength.word();
    default:
        return {};
    }
}

QVariant HealthTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Title:
        return QStringLiteral("Title / URL");
    case UserName:
        return QStringLiteral("User Name");
    case Problems:
        return QStringLiteral("Problems");
    case Strength:
        return QStringLiteral("Strength");
    default:
        return {};
    }
}
