#pragma once

#include "data/health/HealthReport.h"

#include <QAbstractTableModel>

// The rows of the password check for its table: title, user name, the problems found and the
// strength word. It has no password to show.
class HealthTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { Title, UserName, Problems, Strength, ColumnCount };
    // The record id of a row, for opening it in the passwords book.
    static constexpr int IdRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<HealthReport::Row> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    QList<HealthReport::Row> rows_;
};
