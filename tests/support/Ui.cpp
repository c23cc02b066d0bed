/*
 * Drives item views and drop-down lists through real mouse and key events, and reads their
 * contents back through the model. choose() opens the popup and hands its view to clickRow(), so a
 * pick takes the same path as a click in a plain list.
 */
#include "Ui.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>

QStringList Ui::lines(const QAbstractItemView* list) {
    QStringList result;
    const QAbstractItemModel* model = list->model();
    // modelColumn is a property of QListView; for a view without it the invalid variant converts
    // to 0, the first column.
    const int shown = list->property("modelColumn").toInt();
    for (int row = 0; model && row < model->rowCount(); ++row)
        result << model->index(row, shown).data().toString();
    return result;
}

void Ui::clickRow(QAbstractItemView* list, int row) {
    const QModelIndex index = list->model()->index(row, list->property("modelColumn").toInt());
    // A row scrolled out of sight has its rectangle outside the viewport, so the click would miss
    // it.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

void Ui::choose(const QWidget& window, const char* name, const QString& entry) {
    auto* box = find<QComboBox>(window, name);
    const int row = box->findText(entry, Qt::MatchStartsWith);
    if (row < 0)
        qFatal("%s has no entry %s", name, qPrintable(entry));
    box->showPopup();
    // The list ignores a click as quick as the one that opened it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    clickRow(box->view(), row);
    if (box->view()->isVisible())
        qFatal("the list of %s stayed open", name);
}

QStringList Ui::entries(const QWidget& window, const char* name) {
    const auto* box = find<QComboBox>(window, name);
    QStringList result;
    for (int row = 0; row < box->count(); ++row)
        result << box->itemText(row);
    return result;
}

int Ui::selectedRow(const QAbstractItemView* list) {
    const QModelIndex current = list->currentIndex();
    // A view can have a current index that is not selected, so both are checked.
    if (!current.isValid() || !list->selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

void Ui::press(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        qFatal("no window to take the key");
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}
