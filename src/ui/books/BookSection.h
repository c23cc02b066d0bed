#pragma once

#include "data/books/BookRecord.h"
#include "ui/books/BookEditor.h"
#include "ui/books/SectionControls.h"

#include <QGroupBox>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class BookListModel;
class BookListView;
class BookLines;
class BookStore;
class Context;
class EditorExit;
class QLineEdit;
class QListView;
class QPushButton;
class QTimer;
class SearchedField;
struct BookDescriptor;

// What every book's section frame holds: the visible list with its hidden id list beside it,
// the "Add" and "Delete" buttons (and an "Edit"/"View" button in some books), the detail frame
// that shows one record, and the blink timer that flashes "Add" while the list is empty. It also
// does the steps every book shares, over the book's descriptor and store: reading the selected
// record, showing and emptying its fields, checking and writing them, and asking to delete.
// A book's own class lays out its detail frame and keeps what differs.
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

    BookSection(const Names& names, const BookDescriptor& book, Context& context, QWidget* parent);
    ~BookSection() override;

    // The search box above the list: the list shows only the lines that hold what is typed there.
    QLineEdit* txtFind;
    BookListView* list;
    QListView* idList;
    QPushButton* addButton;
    QPushButton* deleteButton;
    QPushButton* editButton = nullptr;
    QGroupBox* detail;
    QTimer* blinkTimer;

    const BookDescriptor& descriptor() const { return book_; }
    // What the section buttons, the reload of all lists and the delete dialog show and empty of
    // this book, as the book's class states it.
    const SectionControls& sectionControls() const { return sectionControls_; }
    BookStore& store() const;
    BookListModel& model() const { return *model_; }

    // A list that could not be read from the data file says so in its place, instead of
    // looking like a book without entries.
    void setListUnreadable(bool unreadable);
    // Fills both lists with one line each per row, in the order given; a search under way
    // goes on over the new lines.
    void setLines(BookLines lines);
    // Empties both lists; the lines are kept aside for showListAgain() and editLines().
    void clearLists();
    // Fills both lists again with the lines set last, as setLines() does, where the data file
    // still holds them. False when no lines are kept.
    bool showListAgain();
    // Fills both lists as setLines() does with the lines the book holds now, where only the
    // rows of the ids given have changed since the lines set last: those rows alone are read.
    // False where that cannot tell the lines (none kept, or a row's place in the order); nothing
    // changes then.
    bool editLines(const QList<qint64>& ids);
    // Nothing read from the data file stays in the section: the lists and what the next does.
    void forget();
    // The fields, the labels that show a record and the record a save would change are emptied,
    // their texts overwritten where no other copy shares them; the lists stay.
    void forgetShownRecord();
    // Places the list in the area, the search box taking the top of it.
    void placeList(const QRect& area);
    // Ctrl+F: the focus to the search box, with what it holds selected.
    void focusFind();

    // The row selected in the visible list, or -1; its text and its record id.
    int selectedRow() const;
    QString selectedLine() const;
    std::optional<qint64> selectedId() const;
    // Chooses the record's line as a click on it does, the search ended so that it is listed.
    // False when the list has no line for the record.
    bool chooseEntry(qint64 id);

    // Leaving the section for another one or for Manage, with typing in its open editor that no
    // save has written, asks whether to save it, discard it or stay. True when it may be left.
    bool mayLeave();

    // On entry into the section: an empty book sets "Add" blinking; a book with rows stops it
    // and gives "Add" the button face, also while a search shows none of them.
    void applyBlinkRule();

    // Escape in the search box empties it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  public slots:
    // Flashes "Add" between the button face and light red; any other colour is left alone.
    void blinkTick();

  protected:
    inline static const QString SelectEntry =
        QStringLiteral("Please select an entry from the list.");

    Context& context() const { return context_; }
    void setSectionControls(SectionControls controls) { sectionControls_ = std::move(controls); }

    // Leaving the section ends a search.
    void hideEvent(QHideEvent* event) override;

    // An encrypted field that the search also looks in, besides the list line.
    void alsoSearch(const QString& column);

    // Wires a button to one of the book's operations: each restarts the inactivity count first,
    // and no failure escapes it.
    void onClick(QPushButton* button, const std::function<void()>& operation);
    void act(const std::function<void()>& operation);
    void focusFirstField();
    // The editor's Save, which Enter in the editor presses, and its Cancel, which Escape in the
    // editor runs. The question on leaving the section runs them too.
    void setEditorActions(QPushButton* save, std::function<void()> cancel);
    // An editor whose Cancel is a button of its own, which Escape presses.
    void setEditorActions(QPushButton* save, QPushButton* cancel);
    // The Cancel of an editor beside the list: the detail frame closes, nothing is written, and
    // the boxes keep what was typed until the next view or Add.
    void closeDetail() { detail->hide(); }

    // Makes the fields' controls known to the steps below, once the layout has made them.
    void bindFields();
    QWidget* control(const QString& column) const;

    // Reads the record selected in the visible list: the hidden id list follows, the mode becomes
    // "EDIT" and the record becomes the one a save changes. A record that is gone or cannot be
    // read is reported by its line; then nothing is left that a save could write over it: the
    // detail frame is hidden, the mode and the selection are cleared.
    std::optional<BookRecord> readSelected();
    void forgetRecord();
    // Reads a record of the list, named by its line in what is reported: a record that is gone
    // or cannot be read is reported, and gives no value.
    std::optional<BookRecord> readRecord(qint64 id, const QString& line);

    // Fills the fields. A stored text longer than its box can hold is shown cut, and the user is
    // told; a save that leaves it unchanged keeps the whole stored text.
    void showRecord(const BookRecord& record);
    void emptyFields();
    // The fields as typed, where a box shows its stored text cut and was left unchanged, the
    // whole stored text.
    BookRecord typedRecord() const;

    // Saves by the mode: "ADD" inserts, "EDIT" changes the record last read, any other mode
    // writes nothing. Checks first and names the first fault. A save that has no record to
    // write says so and writes nothing; a refused write is reported. In every such case the
    // editor keeps what was typed.
    enum class Saved { Nothing, Added, Changed };
    Saved save(const BookRecord& record);
    // After a save: the lists are read again, and the record saved is shown selected (nothing is
    // viewed). A search that would leave it out ends, so that the whole list shows where it went.
    void reloadShowingSaved();

    // The request to the delete dialog for the selected record.
    void askToDelete();
    // An action that needs a selected entry found none: the user is told, and the keyboard
    // goes to the list.
    void askToSelect(const QString& message = SelectEntry);

  private:
    void showLoaded(const BookLines& lines);
    void createSearch();
    // The texts of the boxes the user types in, and taking them as what the editor shows.
    BookRecord boxTexts() const;
    void markShown();
    bool hasUnsavedTyping() const;
    QString faultMessage(const RecordCheck::Fault& fault) const;
    void refuse(const RecordCheck::Fault& fault);
    bool update(qint64 id, const BookRecord& record);
    void search(const QString& text);
    // Lets go of the lines and of all that was found in them, kept aside or not.
    void dropLines();

    const BookDescriptor& book_;
    Context& context_;
    BookListModel* model_;
    QHash<QString, QWidget*> controls_;
    BookEditor editor_;
    // The record the last save wrote.
    std::optional<qint64> saved_;
    SearchedField* searched_ = nullptr;
    SectionControls sectionControls_;
    std::unique_ptr<EditorExit> exit_;
};
