#pragma once

#include <QList>
#include <QStringList>

struct BookDescriptor;

// What the window's handlers show and empty of one book's section, by control name: the book's
// section button, the other books' buttons, the reload of all lists and the delete dialog. Each
// book's class states it, from its descriptor where the lists are its fields and written out
// where they are not; a name that matches no control is reported where it is used. Every member
// defaults to nothing, so that a book states only what it has.
struct SectionControls {
    // The section button always hides the detail frame; it leaves it enabled or disabled as it
    // was, or disables it, or enables it.
    enum class Detail { Hidden, HiddenDisabled, HiddenEnabled };

    // Opening the section by its button.
    Detail detailOnEntry = Detail::Hidden;
    // The section frame and its detail frame are placed again.
    bool placedOnEntry = false;
    QStringList shownOnEntry{};
    QStringList emptiedOnEntry{};
    // Other books whose emptiedByOtherBooks the button empties as well.
    QList<const BookDescriptor*> otherBooksEmptiedOnEntry{};

    // What another book's section button empties of this book, where it names this book.
    QStringList emptiedByOtherBooks{};
    // What the reload of all lists empties.
    QStringList emptiedByReload{};
    // The labels that show a record beside its fields: a deletion empties them with the fields.
    QStringList display{};

    // Every name above.
    QStringList names() const {
        return shownOnEntry + emptiedOnEntry + emptiedByOtherBooks + emptiedByReload + display;
    }
};
