#pragma once

#include <QGroupBox>
#include <QString>

class QListWidget;
class QPushButton;
class QTimer;

// What every book's section frame holds: the visible list with its hidden id list beside it,
// the "Add" and "Delete" buttons (and an "Edit"/"View" button in some books), the detail frame
// that shows one record, and the blink timer that flashes "Add" while the list is empty.
class BookSection : public QGroupBox {
    Q_OBJECT
  public:
    struct Names {
        QString section;
        QString caption;
        QString list;
        QString idList;
        QString add;
        QString remove;
        QString edit; // empty where the book has no such button
        QString editCaption;
        QString detail;
        QString blinkTimer;
    };

    BookSection(const Names& names, QWidget* parent);

    QListWidget* list;
    QListWidget* idList;
    QPushButton* addButton;
    QPushButton* deleteButton;
    QPushButton* editButton = nullptr;
    QGroupBox* detail;
    QTimer* blinkTimer;

    // Fills both lists with one line each per row, in the order given.
    void fill(const QStringList& lines, const QStringList& ids);
    void clearLists();

    // On entry into the section: an empty list sets "Add" blinking; a list with rows stops it
    // and gives "Add" the button face.
    void applyBlinkRule();

  public slots:
    // Flashes "Add" between the button face and light red; any other colour is left alone.
    void blinkTick();
};
