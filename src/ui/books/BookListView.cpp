#include "ui/books/BookListView.h"

#include "ui/books/BookListModel.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>
#include <utility>

BookListView::BookListView(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowChosen(index.row());
    });
}

void BookListView::setModel(QAbstractItemModel* model) {
    QListView::setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &BookListView::updatePlaceholder);
}

void BookListView::setPlaceholder(const QString& text) {
    placeholder_ = text;
    updatePlaceholder();
}

void BookListView::setSearchText(const QString& text) {
    searchText_ = text;
    updatePlaceholder();
}

QString BookListView::placeholder() const {
    if (model() && model()->rowCount() > 0)
        return QString();
    if (!placeholder_.isEmpty() || searchText_.isEmpty())
        return placeholder_;
    return QStringLiteral("No entry holds \"%1\".").arg(searchText_);
}

// A screen reader reads the text in the list's place as the list's description.
void BookListView::updatePlaceholder() {
    setAccessibleDescription(placeholder());
    viewport()->update();
}

void BookListView::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    const QString text = placeholder();
    if (text.isEmpty())
        return;
    QPainter painter(viewport());
    // In the list's own text colour: the placeholder colour of the palette is lost on the dark
    // list.
    painter.setPen(palette().color(QPalette::Text));
    painter.setFont(QFont(font().family(), QFont().pointSize()));
    painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                     text);
}

void BookListView::takeFocus() {
    if (isVisible())
        setFocus(Qt::OtherFocusReason);
}

void BookListView::keepPlace() {
    const QModelIndex current = currentIndex();
    kept_.reset();
    if (const auto* lines = qobject_cast<const BookListModel*>(model()); lines && current.isValid())
        kept_ = Place{current.row(), lines->id(current.row())};
}

void BookListView::returnToPlace() {
    const std::optional<Place> place = std::exchange(kept_, std::nullopt);
    const auto* lines = qobject_cast<const BookListModel*>(model());
    if (!place || !lines || !isVisible())
        return;
    if (const int rows = lines->rowCount(); rows > 0) {
        const int row = lines->rowOf(place->id);
        selectRow(row >= 0 ? row : std::min(place->row, rows - 1));
    }
    takeFocus();
}

// A click chooses its row when the button is released; a keyboard move chooses at once. The
// row the keyboard moves to is selected before it is chosen, whatever the move was.
void BookListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    if (current.isValid() && !selectionModel()->isSelected(current))
        selectCurrent();
    if (!holdChoice_ && current.isValid() && hasFocus())
        emit rowChosen(current.row());
}

// The toolkit makes the first row current, unselected, when the keyboard brings the focus to a
// list without a current row, so that the first Down would pass over it. Here the row the
// keyboard is on is selected, and nothing is chosen until the user moves or presses Enter.
void BookListView::focusInEvent(QFocusEvent* event) {
    {
        const QScopedValueRollback entering(holdChoice_, true);
        QListView::focusInEvent(event);
    }
    if (event->reason() == Qt::MouseFocusReason || !model() || model()->rowCount() == 0)
        return;
    if (!currentIndex().isValid())
        selectRow(0);
    else if (!selectionModel()->isSelected(currentIndex()))
        selectCurrent();
}

void BookListView::selectCurrent() {
    selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
}

void BookListView::mousePressEvent(QMouseEvent* event) {
    const QScopedValueRollback pressing(holdChoice_, true);
    QListView::mousePressEvent(event);
}

// Ctrl with a click or Space would unselect the row and leave the keyboard on a row that is not
// selected; the selection stays instead.
QItemSelectionModel::SelectionFlags BookListView::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void BookListView::selectRow(int row) {
    const QScopedValueRollback selecting(holdChoice_, true);
    const QModelIndex index = model()->index(row, modelColumn());
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

// Enter views the row the keyboard is on, also where it is the only one, so that no move could
// choose it.
void BookListView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        const int row = currentIndex().row();
        emit rowChosen(row);
        emit rowEntered(row);
        return;
    }
    QListView::keyPressEvent(event);
}
