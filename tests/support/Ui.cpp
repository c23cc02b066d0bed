#include "Ui.h"

#include <QApplication>
#include <QItemSelectionModel>

QStringList Ui::lines(const QAbstractItemView* list) {
    QStringList result;
    const QAbstractItemModel* model = list->model();
    const int shown = list->property("modelColumn").toInt();
    for (int row = 0; model && row < model->rowCount(); ++row)
        result << model->index(row, shown).data().toString();
    return result;
}

void Ui::clickRow(QAbstractItemView* list, int row) {
    const QModelIndex index = list->model()->index(row, list->property("modelColumn").toInt());
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

int Ui::selectedRow(const QAbstractItemView* list) {
    const QModelIndex current = list->currentIndex();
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
