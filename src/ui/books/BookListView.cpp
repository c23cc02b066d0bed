#include "ui/books/BookListView.h"

#include <QKeyEvent>
#include <QPainter>

BookListView::BookListView(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowChosen(index.row());
    });
}

void BookListView::setPlaceholder(const QString& text) {
    placeholder_ = text;
    setAccessibleDescription(text);
    viewport()->update();
}

void BookListView::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    if (placeholder_.isEmpty() || (model() && model()->rowCount() > 0))
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.setFont(QFont(font().family(), QFont().pointSize()));
    painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                     placeholder_);
}

// A click chooses its row when the button is released; a keyboard move chooses at once.
void BookListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    if (!pressing_ && current.isValid() && hasFocus())
        emit rowChosen(current.row());
}

void BookListView::mousePressEvent(QMouseEvent* event) {
    pressing_ = true;
    QListView::mousePressEvent(event);
    pressing_ = false;
}

void BookListView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        emit rowChosen(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}
