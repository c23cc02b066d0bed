/*
 * Binds Enter and Escape once, at construction, and settles unsaved typing through the same Save
 * button and cancel callback that the book supplies, so leaving the section runs the book's own
 * code.
 */
#include "ui/books/EditorExit.h"

#include "ui/widgets/MessageBox.h"
#include "ui/window/KeyActions.h"

#include <QPushButton>

namespace {

const QString UnsavedQuestion =
    QStringLiteral("The entry you are editing has changes that are not saved.\n\nSave them, "
                   "discard them, or stay in the entry?");

} // namespace

EditorExit::EditorExit(QWidget& editor, QWidget& list, QPushButton& save,
                       std::function<void()> cancel, std::function<bool()> unsaved)
    : save_(save), cancel_(std::move(cancel)), unsaved_(std::move(unsaved)) {
    KeyActions::onEnter(&editor, &save);
    // The handler keeps this object's address and a reference to the list, so both must outlive
    // the editor's key handling.
    KeyActions::onEscape(&editor, [this, &list] {
        cancel_();
        // Checked after the cancel, which may have just shown a list that the editor hid.
        if (list.isVisible())
            list.setFocus(Qt::OtherFocusReason);
    });
}

// Save leaves only once the save went through: a refused one says why and keeps the editor.
bool EditorExit::mayLeave() const {
    if (!unsaved_())
        return true;
    switch (MessageBox::choose(UnsavedQuestion,
                               {{QMessageBox::Save, {}},
                                {QMessageBox::Discard, {}},
                                {QMessageBox::Cancel, QStringLiteral("Stay")}},
                               QMessageBox::Save, QMessageBox::Cancel)) {
    case QMessageBox::Save:
        save_.click();
        // A click returns no result, so asking again for unsaved typing tells whether the save
        // went through.
        return !unsaved_();
    case QMessageBox::Discard:
        cancel_();
        return true;
    default:
        return false;
    }
}
