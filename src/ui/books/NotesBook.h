#pragma once

#include "ui/books/BookSection.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The personal notes: a title, a body of any number of lines and the day the note was added,
// all in plain text. Selecting a title only marks "View"; "View" opens the note in an editor
// that covers the section. The day is stamped at "Add" and written back from its label at every
// save, so a note keeps the day it was added.
class NotesBook : public BookSection {
    Q_OBJECT
  public:
    NotesBook(Context& context, QWidget* parent);

    QLineEdit* txtNoteTitle;
    QPlainTextEdit* txtNotesNote;
    QLabel* txtNoteDate;
    QPushButton* cmdNotesSave;
    QPushButton* cmdNotesCancel;

  public slots:
    void List6_Click();
    void cmdViewNote_Click();
    void cmdAddNote_Click();
    void cmdNotesSave_Click();
    void cmdNotesCancel_Click();
    void cmdDeleteNote_Click();

  private:
    void createEditor();
    void showList(bool shown);
    void emptyEditor();
    BookRecord typedNote() const;

    // The date column as the note was read: written back unchanged where the label shows no day.
    std::optional<QString> storedDate_;
};
