#pragma once

#include "data/books/BookLines.h"
#include "data/books/FoldedLines.h"

#include <QAbstractTableModel>
#include <string>
#include <vector>

// A book's list lines and record ids under one model: column 0 is what the visible list shows,
// column 1 the id as decimal text, which the hidden id list shows. Both lists are views over it,
// so they are filled together and stay parallel line for line, also while a search narrows them
// to the lines that hold the searched text: row i of either list is then the i-th such line.
class BookListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    enum Column { LineColumn = 0, IdColumn = 1 };

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // A line whose text is empty shows the placeholder, in grey italics, so that its row can be
    // seen and chosen; line() still gives the empty text.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void setPlaceholder(const QString& placeholder) { placeholder_ = placeholder; }

    // Every line of the book, those a search leaves out included.
    const BookLines& lines() const { return lines_; }
    // The line and the record id of a row shown.
    QString line(int row) const;
    qint64 id(int row) const;
    // The row that shows the record, or -1 where there is none or a search leaves it out.
    int rowOf(qint64 id) const;

    // New lines: a search goes on over them. A second text per line that the search also looks
    // in (row for row beside the lines) is given with them, or else there is none.
    void setLines(BookLines lines, FoldedLines alsoSearched = {});
    void clear();

    // Shows only the lines that hold the text, letter case and accents ignored; the empty text
    // shows every line. Ending a search lets go of the folded texts and overwrites them.
    void search(const QString& text);
    bool searching() const { return !needle_.empty(); }
    void setAlsoSearched(FoldedLines alsoSearched);

  private:
    int lineRow(int row) const;
    bool matches(qsizetype lineRow) const;
    void applySearch(bool narrowing);

    BookLines lines_;
    std::string needle_;
    FoldedLines folded_;
    FoldedLines alsoSearched_;
    std::vector<int> shown_;
    QString placeholder_;
};
