#include "ui/window/WindowShortcuts.h"

#include "ui/books/BookListView.h"
#include "ui/books/BookSection.h"
#include "ui/books/PasswordsBook.h"
#include "ui/manage/ManageSection.h"
#include "ui/window/Form4.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

WindowShortcuts::WindowShortcuts(Form4& form) : QObject(&form), form_(form) {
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

    connect(actLock, &QAction::triggered, &form_, &Form4::Timer4_Timer);
    connect(actFind, &QAction::triggered, this, [this] {
        if (BookSection* book = shownBook())
            book->focusFind();
    });
    connect(actAddRecord, &QAction::triggered, this, [this] { press(&BookSection::addButton); });
    connect(actDeleteRecord, &QAction::triggered, this,
            [this] { press(&BookSection::deleteButton); });
    const auto* passwords = qobject_cast<PasswordsBook*>(form_.framePasswordMain);
    connect(actCopyUserName, &QAction::triggered, this,
            [this, passwords] { copy(passwords->cmdCopyUserName); });
    connect(actCopyPassword, &QAction::triggered, this,
            [this, passwords] { copy(passwords->cmdPassCopy); });
    // Ctrl+C belongs to the box or list with the focus, except in the passwords list.
    connect(qApp, &QApplication::focusChanged, this, &WindowShortcuts::updateCopyActions);
    setReachable(false);
}

QAction* WindowShortcuts::addAction(const QString& name, const QString& text,
                                    const QKeySequence& keys) {
    auto* action = new QAction(text, &form_);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    form_.addAction(action);
    return action;
}

void WindowShortcuts::setReachable(bool reachable) {
    reachable_ = reachable;
    for (QAction* action : {actLock, actAddRecord, actDeleteRecord, actFind})
        action->setEnabled(reachable);
    updateCopyActions();
}

BookSection* WindowShortcuts::shownBook() const {
    if (form_.frameManage->isVisibleTo(&form_))
        return nullptr;
    for (BookSection* book : form_.bookSections()) {
        if (book->isVisibleTo(&form_))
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
    if (target->isVisibleTo(&form_) && target->isEnabled())
        target->click();
}

bool WindowShortcuts::passwordsListHasFocus() const {
    return shownBook() == form_.framePasswordMain &&
           QApplication::focusWidget() == form_.framePasswordMain->list;
}

// Only a selected record has been viewed, so only then do the copy buffers hold its values.
void WindowShortcuts::copy(QPushButton* button) const {
    if (passwordsListHasFocus() && form_.framePasswordMain->selectedRow() >= 0)
        button->click();
}

void WindowShortcuts::updateCopyActions() {
    const bool enabled = reachable_ && passwordsListHasFocus();
    actCopyUserName->setEnabled(enabled);
    actCopyPassword->setEnabled(enabled);
}
