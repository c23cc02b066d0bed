#pragma once

#include <QListView>

// A book's visible list. A row is chosen by a click, by Enter, or by moving the selection with
// the keyboard, so the details never show one record while another is highlighted.
class BookListView : public QListView {
    Q_OBJECT
  public:
    explicit BookListView(QWidget* parent);

    // A text shown in the list's place while it has no lines (empty: nothing is shown).
    void setPlaceholder(const QString& text);
    QString placeholder() const { return placeholder_; }

  signals:
    void rowChosen(int row);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool pressing_ = false;
    QString placeholder_;
};
