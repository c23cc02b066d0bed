#pragma once

#include "data/books/BookLines.h"
#include "data/books/FoldedLines.h"

#include <QAbstractTableModel>
#include <functional>
#include <optional>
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
    // Shows no line. The lines are kept aside, so that a reload that finds the book unchanged
    // shows them again without reading them.
    void clear();
    // Shows the lines set last again, as setLines() shows them: the selection ends and a search
    // goes on over them. False when there are none to show (never set, or let go of).
    bool showAgain();
    // Shows no line and lets go of every line and folded text.
    void forget();
    // The lines set last, also while clear() keeps them aside; none where there are none.
    const BookLines* linesSetLast() const;
    // The lines set last as the edits given have changed them (see BookStore::relist), shown as
    // setLines() shows them. The folded texts change with them, so that a search need not fold
    // every line again: the second text of an inserted line comes from the function given, where
    // there was one for every line and the function is given; otherwise they are let go of.
    using AlsoSearchedOf = std::function<FoldedLines(qint64 id)>;
    void setEditedLines(BookLines lines, const std::vector<BookLines::Edit>& edits,
                        const AlsoSearchedOf& alsoSearchedOf);

    // Shows only the lines that hold the text, letter case and accents ignored; the empty text
    // shows every line. Ending a search lets go of the folded lines and overwrites them.
    void search(const QString& text);
    bool searching() const { return !needle_.empty(); }
    // The second texts, given whole or in parts that follow each other from the first line on;
    // a search under way adds the lines that a part's texts hold, in their places, and what is
    // selected stays selected. The lines beyond the parts given are looked at by their line
    // alone.
    void setAlsoSearched(FoldedLines alsoSearched);
    void appendAlsoSearched(const FoldedLines& part);
    qsizetype alsoSearchedRows() const { return alsoSearched_.size(); }
    // Overwrites the second texts and lets go of them.
    void forgetAlsoSearched();

  private:
    int lineRow(int row) const;
    bool matches(qsizetype lineRow) const;
    // Shows the lines given as well, keeping the rows selected and current on their lines.
    void showAlso(const std::vector<int>& lineRows);
    void applySearch(bool narrowing);

    BookLines lines_;
    // The lines while clear() hides them; and whether lines_ or kept_ hold lines set last.
    std::optional<BookLines> kept_;
    bool known_ = false;
    std::string needle_;
    FoldedLines folded_;
    FoldedLines alsoSearched_;
    std::vector<int> shown_;
    QString placeholder_;
};
