#pragma once

#include <QListView>
#include <optional>

// A book's visible list. A row is chosen by a click, by Enter, or by moving the selection with
// the keyboard, so the details never show one record while another is highlighted. The current
// row, where the keyboard is, is always the selected one: the list that gets the focus from the
// keyboard selects its current row (the first where there is none), without choosing it, and
// the selected row cannot be unselected but by choosing another.
class BookListView : public QListView {
    Q_OBJECT
  public:
    explicit BookListView(QWidget* parent);

    void setModel(QAbstractItemModel* model) override;

    // Selects the row and brings it into sight without choosing it: nothing is shown for it.
    void selectRow(int row);

    // A text shown in the list's place while it has no lines (empty: nothing is shown); it
    // goes before what a search shows there.
    void setPlaceholder(const QString& text);
    // The text searched for: a search that leaves no line says so in the list's place.
    void setSearchText(const QString& text);
    // What the list shows in its place now; nothing while it has lines.
    QString placeholder() const;

    // The keyboard comes back to the list, where it is on screen.
    void takeFocus();
    // Before a question that may take the selected entry away (a deletion): once the lists are
    // read again, returnToPlace() brings the keyboard back on that entry where it is still
    // there, or else on the one that took its place, selected and not chosen.
    void keepPlace();
    void returnToPlace();

  signals:
    void rowChosen(int row);
    // Enter on the selected row, after it was chosen: a book whose view is a button of its own
    // presses it.
    void rowEntered(int row);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

  private:
    void selectCurrent();
    void updatePlaceholder();

    struct Place {
        int row;
        qint64 id;
    };
    std::optional<Place> kept_;

    // While set, a change of the current row chooses nothing.
    bool holdChoice_ = false;
    QString placeholder_;
    QString searchText_;
};
