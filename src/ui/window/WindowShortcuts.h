#pragma once

#include <QList>
#include <QObject>

class BookSection;
class PasswordsBook;
class QAction;
class QPushButton;
class QWidget;

// The window's keyboard shortcuts, each an action of the window that does what a button or the
// lock does: Ctrl+L locks at once; Ctrl+N adds and Delete asks to delete in the book shown;
// Ctrl+B and Ctrl+C copy the user name and the password of the passwords book while its list
// has the focus (elsewhere Ctrl+C copies text as usual). None of them works while the login or
// a first-run screen is shown. The window connects the lock.
class WindowShortcuts : public QObject {
    Q_OBJECT
  public:
    // The actions are the window's; the books are its sections in book order, which Manage can
    // cover.
    WindowShortcuts(QWidget& window, const QList<BookSection*>& books, PasswordsBook& passwords,
                    const QWidget& manage);

    QAction* actLock;
    QAction* actAddRecord;
    QAction* actDeleteRecord;
    QAction* actCopyUserName;
    QAction* actCopyPassword;
    QAction* actFind;

    // Off while the login or a first-run screen covers the window.
    void setReachable(bool reachable);

  private:
    void nameKeys();
    QAction* addAction(const QString& name, const QString& text, const QKeySequence& keys);
    // The book whose section is shown and not covered by Manage, if any.
    BookSection* shownBook() const;
    // Presses the shown book's button, as a click would, when a click could reach it.
    void press(QPushButton* BookSection::*button) const;
    void copy(QPushButton* button) const;
    bool passwordsListHasFocus() const;
    void updateCopyActions();

    QWidget& window_;
    const QList<BookSection*> books_;
    PasswordsBook& passwords_;
    const QWidget& manage_;
    bool reachable_ = false;
};
