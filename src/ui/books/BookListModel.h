#pragma once

#include "data/BookLines.h"

#include <QAbstractTableModel>

// A book's list lines and record ids under one model: column 0 is what the visible list shows,
// column 1 the id as decimal text, which the hidden id list shows. Both lists are views over it,
// so they are filled together and stay parallel line for line.
class BookListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    enum Column { LineColumn = 0, IdColumn = 1 };

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const BookLines& lines() const { return lines_; }
    void setLines(BookLines lines);
    void clear();

  private:
    BookLines lines_;
};
