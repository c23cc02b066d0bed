#include "ui/window/WindowShortcuts.h"

#include "ui/books/BookListView.h"
#include "ui/books/BookSection.h"
#include "ui/books/PasswordsBook.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

WindowShortcuts::WindowShortcuts(QWidget& window, const QList<BookSection*>& books,
                                 PasswordsBook& passwords, const QWidget& manage)
    : QObject(&window), window_(window), books_(books), passwords_(passwords), manage_(manage) {
    actLock = addAction(QStringLiteral("actLock"), QStringLiteral("Lock now"),
                        QKeySequence(Qt::CTRL | Qt::Key_L));
    actAddRecord = addAction(QStringLiteral("actAddRecord"), QStringLiteral("Add an entry"),
                             QKeySequence(Qt::CTRL | Qt::Key_N));
    actDeleteRecord =
        addAction(QStringLiteral("actDeleteRecord"), QStringLiteral("Delete the selected entry"),
                  QKeySequence(Qt::Key_Delete));
    actCopyUserName =
        addAction(QStringLiteral("actCopyUserName"), QStringLiteral("Copy the user name"),
                  QKeySequence(Qt::CTRL | Qt::Key_B));
    actCopyPassword =
        addAction(QStringLiteral("actCopyPassword"), QStringLiteral("Copy the password"),
                  QKeySequence(Qt::CTRL | Qt::Key_C));

    actFind = addAction(QStringLiteral("actFind"), QStringLiteral("Find in the book"),
                        QKeySequence(Qt::CTRL | Qt::Key_F));

    connect(actFind, &QAction::triggered, this, [this] {
        if (BookSection* book = shownBook())
            book->focusFind();
    });
    connect(actAddRecord, &QAction::triggered, this, [this] { press(&BookSection::addButton); });
    connect(actDeleteRecord, &QAction::triggered, this,
            [this] { press(&BookSection::deleteButton); });
    connect(actCopyUserName, &QAction::triggered, this,
            [this] { copy(passwords_.cmdCopyUserName); });
    connect(actCopyPassword, &QAction::triggered, this, [this] { copy(passwords_.cmdPassCopy); });
    // Ctrl+C belongs to the box or list with the focus, except in the passwords list.
    connect(qApp, &QApplication::focusChanged, this, &WindowShortcuts::updateCopyActions);
    setReachable(false);
}

QAction* WindowShortcuts::addAction(const QString& name, const QString& text,
                                    const QKeySequence& keys) {
    auto* action = new QAction(text, &window_);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window_.addAction(action);
    return action;
}

void WindowShortcuts::setReachable(bool reachable) {
    reachable_ = reachable;
    for (QAction* action : {actLock, actAddRecord, actDeleteRecord, actFind})
        action->setEnabled(reachable);
    updateCopyActions();
}

BookSection* WindowShortcuts::shownBook() const {
    if (manage_.isVisibleTo(&window_))
        return nullptr;
    for (BookSection* book : books_) {
        if (book->isVisibleTo(&window_))
            return book;
    }
    return nullptr;
}

// A button that the book hides while its editor is open cannot be pressed from the keyboard
// either: the editor keeps what was typed.
void WindowShortcuts::press(QPushButton* BookSection::*button) const {
    BookSection* book = shownBook();
    if (!book)
        return;
    QPushButton* target = book->*button;
    if (target->isVisibleTo(&window_) && target->isEnabled())
        target->click();
}

bool WindowShortcuts::passwordsListHasFocus() const {
    return shownBook() == &passwords_ && QApplication::focusWidget() == passwords_.list;
}

// Only a selected record has been viewed, so only then do the copy buffers hold its values.
void WindowShortcuts::copy(QPushButton* button) const {
    if (passwordsListHasFocus() && passwords_.selectedRow() >= 0)
        button->click();
}

void WindowShortcuts::updateCopyActions() {
    const bool enabled = reachable_ && passwordsListHasFocus();
    actCopyUserName->setEnabled(enabled);
    actCopyPassword->setEnabled(enabled);
}
