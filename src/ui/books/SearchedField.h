#pragma once

#include "ui/books/BookListModel.h"

#include <QObject>
#include <QString>

class Context;
class FieldFolding;
struct BookDescriptor;

// An encrypted field that a book's search looks in besides the list line: the passwords book
// finds a record by its user name. The field of every listed record is decrypted ahead of need,
// on worker threads, as soon as the lines are set while the window is unlocked, and kept only
// folded; the lock overwrites and drops it, and the login after it decrypts it again. A search
// that starts before it is all there looks in the lines at once and adds the records whose
// field holds the text as their rows arrive.
class SearchedField : public QObject {
    Q_OBJECT
  public:
    SearchedField(const QString& column, const BookDescriptor& book, Context& context,
                  BookListModel& model, QObject* parent);

    // New lines: what was decrypted for the lines before is let go of. A search under way goes
    // on over the new lines with their fields decrypted here and now, as it would over lines
    // that it has found in already; otherwise they are decrypted ahead of need.
    void linesSet();
    // Lines edited in place (BookListModel::setEditedLines): the field of an inserted line is
    // decrypted by the function given, where the window is unlocked; where the model could not
    // keep the field in step with the lines, it is decrypted again as after linesSet().
    BookListModel::AlsoSearchedOf rowFolder() const;
    void linesEdited();
    // A search begins: the field is decrypted where nothing has done it or is doing it.
    void searchBegins();
    // Stops decrypting; what arrived stays with the list.
    void cancel();

  private:
    // Reads the stored forms and hands them to the workers. A failure is reported only where
    // the user is waiting for the search.
    void prepare(bool report);
    void lock();
    void unlock();

    const QString column_;
    const BookDescriptor& book_;
    Context& context_;
    BookListModel& model_;
    FieldFolding* folding_;
    bool locked_ = true;
};
