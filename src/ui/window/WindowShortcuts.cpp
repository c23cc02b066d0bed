/*
 * Turns key presses into clicks on the buttons of whichever book is shown, so keyboard and mouse
 * take the same path through a book's own code. The constructor builds the actions, writes their
 * keys into the controls' tips and ends with the whole set disabled until setReachable(true) is
 * called. After that the two copy actions also depend on the focus and are worked out again
 * whenever it moves. The book meant is looked up when a key is pressed and is not stored.
 */
#include "ui/window/WindowShortcuts.h"

#include "ui/books/BookListView.h"
#include "ui/books/BookSection.h"
#include "ui/books/PasswordsBook.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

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

    // Reads the shortcuts back from the actions, so it has to come after all six are created.
    nameKeys();

    connect(actFind, &QAction::triggered, this, [this] {
        if (BookSection* book = shownBook())
            book->focusFind();
    });
    // The button is given as a pointer to member, because the book it belongs to is known only
    // when the key is pressed.
    connect(actAddRecord, &QAction::triggered, this, [this] { press(&BookSection::addButton); });
    connect(actDeleteRecord, &QAction::triggered, this,
            [this] { press(&BookSection::deleteButton); });
    connect(actCopyUserName, &QAction::triggered, this,
            [this] { copy(passwords_.cmdCopyUserName); });
    connect(actCopyPassword, &QAction::triggered, this, [this] { copy(passwords_.cmdPassCopy); });
    // Ctrl+C belongs to the box or list with the focus, except in the passwords list.
    connect(qApp, &QApplication::focusChanged, this, &WindowShortcuts::updateCopyActions);
    // A new QAction is enabled and would answer its key at once, so the set is switched off here.
    setReachable(false);
}

QAction* WindowShortcuts::addAction(const QString& name, const QString& text,
                                    const QKeySequence& keys) {
    // The window owns the action as its parent, and must also be given it through addAction, or
    // the shortcut would have no widget to be active in.
    auto* action = new QAction(text, &window_);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window_.addAction(action);
    return action;
}

namespace {

// With the tip "Add an entry" and Ctrl+N this gives "Add an entry (Ctrl+N)"; the place, if given,
// follows the keys inside the brackets.
QString withKeys(const QString& tip, const QAction* action, const QString& where = {}) {
    const QString keys = action->shortcut().toString(QKeySequence::NativeText);
    return QStringLiteral("%1 (%2%3)").arg(tip, keys, where);
}

} // namespace

// The controls that the shortcuts press name their keys in their tips; the search box also in
// its place while it is empty.
void WindowShortcuts::nameKeys() {
    for (BookSection* book : books_) {
        book->addButton->setToolTip(withKeys(QStringLiteral("Add an entry"), actAddRecord));
        book->deleteButton->setToolTip(
            withKeys(QStringLiteral("Delete the selected entry"), actDeleteRecord));
        const QString search = withKeys(QStringLiteral("Search"), actFind);
        book->txtFind->setToolTip(search);
        book->txtFind->setPlaceholderText(search);
    }
    // These two tips are extended, not replaced, so a second run of nameKeys would add the keys
    // twice.
    const QString inList = QStringLiteral(" in the list");
    for (const auto& [button, action] : {std::pair{passwords_.cmdCopyUserName, actCopyUserName},
                                         std::pair{passwords_.cmdPassCopy, actCopyPassword}})
        button->setToolTip(withKeys(button->toolTip(), action, inList));
}

void WindowShortcuts::setReachable(bool reachable) {
    // Kept because later focus changes work out the copy actions again and need to know it.
    reachable_ = reachable;
    for (QAction* action : {actLock, actAddRecord, actDeleteRecord, actFind})
        action->setEnabled(reachable);
    updateCopyActions();
}

BookSection* WindowShortcuts::shownBook() const {
    // Manage is asked first, since a section it covers may still count as visible. Visibility is
    // taken relative to the window, so the answer does not depend on the window itself being on
    // screen.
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

// The button copies the entry selected in the list, or says that none is selected.
void WindowShortcuts::copy(QPushButton* button) const {
    // Checked again at the key press, because the enabled state is only as fresh as the last focus
    // change or setReachable call.
    if (passwordsListHasFocus())
        button->click();
}

void WindowShortcuts::updateCopyActions() {
    // A disabled action does not claim its keys, which is what lets Ctrl+C reach a text box that
    // has the focus.
    const bool enabled = reachable_ && passwordsListHasFocus();
    actCopyUserName->setEnabled(enabled);
    actCopyPassword->setEnabled(enabled);
}
