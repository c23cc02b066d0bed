/*
 * Runs one book's part of the window: its list and search box, its buttons, and the frame in which
 * a record is viewed and edited. A view goes from the selected row through readSelected(), which
 * sets the edit mode and opens the record, to showRecord(). A save goes through save(), where
 * editor_ decides by that mode, and reloadShowingSaved() then finds the entry by the id left in
 * saved_. Reading and writing a record run inside Context::attempt(), whose false result ends the
 * operation. bindFields() must run once the field controls exist and before a record is shown,
 * since controls_ and the box capacities come from it.
 */
#include "ui/books/BookSection.h"

#include "data/books/BookDescriptor.h"
#include "data/books/BookStore.h"
#include "ui/books/BookListModel.h"
#include "ui/books/BookListView.h"
#include "ui/books/DetailFrame.h"
#include "ui/books/EditorExit.h"
#include "ui/books/SearchedField.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Context.h"
#include "ui/window/KeyActions.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace {

QFont listFont() {
    QFont font(QStringLiteral("Courier New"));
    // The hint lets the toolkit pick another fixed-width font where this one is not installed.
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(8.25);
    return font;
}

// Shown both when no record is open in edit mode and when the update finds its record gone.
const QString NoEntryToSave =
    QStringLiteral("There is no entry to save this to: it was deleted, or none is selected. What "
                   "you typed is still here; use Add to keep it as a new entry.");

// The search box takes this much of the top of the list's place, with a small gap below it.
constexpr int FindBoxTwips = 330;
constexpr int FindGapTwips = 60;

} // namespace

BookSection::BookSection(const Names& names, const BookDescriptor& book, Context& context,
                         QWidget* parent)
    : QGroupBox(names.caption, parent), book_(book), context_(context),
      model_(new BookListModel(this)), editor_(book) {
    setObjectName(names.section);
    setGeometry(Twips::rect(2520, 120, 8430, 4335));
    setVisible(false);
    setAutoFillBackground(true);

    // Made before the list, because the list's event filter, the connection to its search text and
    // placeList() use the search box. Its own connection also comes first, so the model is
    // filtered before the list works out what to say in place of missing rows.
    createSearch();
    list = new BookListView(this);
    list->setObjectName(names.list);
    list->installEventFilter(this);
    connect(txtFind, &QLineEdit::textChanged, list, &BookListView::setSearchText);
    placeList(Twips::rect(240, 360, 3255, 2985));
    list->setFont(listFont());
    list->setAutoFillBackground(true);
    // A line whose text is empty shows a placeholder naming what it lacks.
    model_->setPlaceholder(
        QStringLiteral("(no %1)").arg(book.field(book.lineColumns.first())->name));
    list->setModel(model_);
    list->setModelColumn(BookListModel::LineColumn);
    Colors::setBackColor(list, Colors::ListBack);
    Colors::setForeColor(list, Colors::ListText);

    idList = new QListView(this);
    idList->setObjectName(names.idList);
    // Both lists share the model but each has its own selection, so the methods that act on a row
    // set the row of this list by hand.
    idList->setModel(model_);
    idList->setModelColumn(BookListModel::IdColumn);
    idList->setVisible(false);

    // Made left to right, the order in which Tab reaches them.
    addButton =
        Controls::button(names.add, QStringLiteral("Add"), Twips::rect(240, 3440, 855, 495), this);
    if (!names.edit.isEmpty())
        editButton = Controls::button(names.edit, names.editCaption,
                                      Twips::rect(1440, 3440, 855, 495), this);
    deleteButton = Controls::button(names.remove, QStringLiteral("Delete"),
                                    Twips::rect(2640, 3440, 855, 495), this);

    detail = new DetailFrame(this);
    detail->setObjectName(names.detail);
    detail->setGeometry(Twips::rect(4080, 0, 4350, 4335));
    detail->setVisible(false);

    blinkTimer = new QTimer(this);
    blinkTimer->setObjectName(names.blinkTimer);
    blinkTimer->setInterval(1000);
    connect(blinkTimer, &QTimer::timeout, this, &BookSection::blinkTick);
    blinkTimer->start();
    // "Add" blinks while the book is empty: the first entry read ends it.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // Asks for the lines and not the row count, since a search without a match also leaves no
        // row in a book that has entries. A reset without lines changes nothing here, because
        // clear() causes one while the lines are merely kept aside.
        if (!model_->lines().isEmpty())
            applyBlinkRule();
    });
}

BookSection::~BookSection() = default;

void BookSection::createSearch() {
    txtFind = new QLineEdit(this);
    // The book's number keeps the names of the search boxes apart: book 2 gets "txtFind2".
    txtFind->setObjectName(QStringLiteral("txtFind%1").arg(book_.number));
    Controls::keepOnOneLine(txtFind);
    txtFind->setAccessibleName(QStringLiteral("Find"));
    txtFind->installEventFilter(this);
    connect(txtFind, &QLineEdit::textChanged, this,
            [this](const QString& text) { context_.attempt([&] { search(text); }); });
}

// Ctrl+F: the window's shortcut brings the focus here in the book shown, unless its list is
// covered by its editor.
void BookSection::focusFind() {
    // The box is also invisible while the whole section is hidden, so a call for a book not on
    // screen does nothing and leaves the inactivity time alone.
    if (!txtFind->isVisible() || !txtFind->isEnabled())
        return;
    context_.restartInactivity();
    txtFind->setFocus(Qt::ShortcutFocusReason);
    txtFind->selectAll();
}

BookStore& BookSection::store() const {
    return context_.store(book_);
}

// ---- The lists ----

// The list's font turns bold 12-point with its first line.
void BookSection::showLoaded(const BookLines& lines) {
    // An empty list keeps the font it has, so the large font stays once a line has been shown.
    if (lines.isEmpty())
        return;
    QFont font = list->font();
    font.setBold(true);
    font.setPointSize(12);
    list->setFont(font);
}

void BookSection::setLines(BookLines lines) {
    // The order matters: the font is decided while the lines are still here to ask, and searched_
    // is told once the model holds them. The model drops its earlier second texts in setLines(),
    // as none are passed.
    showLoaded(lines);
    model_->setLines(std::move(lines));
    if (searched_)
        searched_->linesSet();
}

// False after dropLines() or before any lines were set; the caller then has to read the list.
bool BookSection::showListAgain() {
    return model_->showAgain();
}

bool BookSection::editLines(const QList<qint64>& ids) {
    const BookLines* last = model_->linesSetLast();
    if (!last)
        return false;
    // The edits are made on a copy, so that the model still shows its unchanged lines when
    // relist() gives no edits and this returns false.
    BookLines lines = *last;
    const auto edits = store().relist(lines, ids);
    if (!edits)
        return false;
    showLoaded(lines);
    model_->setEditedLines(std::move(lines), *edits,
                           searched_ ? searched_->rowFolder() : BookListModel::AlsoSearchedOf());
    if (searched_)
        searched_->linesEdited();
    return true;
}

// A list that could not be read keeps nothing of what it showed before.
void BookSection::setListUnreadable(bool unreadable) {
    // The list shows its placeholder just while it has no rows, so the old lines have to go for
    // the message to be seen.
    if (unreadable)
        dropLines();
    list->setPlaceholder(unreadable ? QStringLiteral("This list could not be read from the data "
                                                     "file. It is read again in a moment.")
                                    : QString());
}

void BookSection::clearLists() {
    // The lines stay in the model for showListAgain() and editLines(), unlike in dropLines().
    model_->clear();
}

// Lets the lines go for good: showListAgain() and editLines() return false from here until
// setLines() brings new ones.
void BookSection::dropLines() {
    if (searched_)
        searched_->cancel();
    model_->forget();
}

void BookSection::forget() {
    dropLines();
    forgetShownRecord();
}

void BookSection::forgetShownRecord() {
    // Empties the bound field controls; the controls named in the display list are then looked up
    // by name and wiped as well. forgetRecord() closes the frame at the end.
    emptyFields();
    for (const QString& name : std::as_const(sectionControls_.display))
        Controls::wipe(Controls::find(*this, name));
    forgetRecord();
}

// The area covers the search box and the list together. Of a height of 2985 twips the box takes
// 330 and the gap 60, which leaves 2595 for the list, apart from rounding to pixels.
void BookSection::placeList(const QRect& area) {
    const int box = Twips::toPixels(FindBoxTwips);
    txtFind->setGeometry(area.x(), area.y(), area.width(), box);
    list->setGeometry(area.adjusted(0, box + Twips::toPixels(FindGapTwips), 0, 0));
}

// ---- Search ----

void BookSection::alsoSearch(const QString& column) {
    searched_ = new SearchedField(column, book_, context_, *model_, this);
}

void BookSection::search(const QString& text) {
    // Told before the model filters, so that it can prepare for the search; the empty text ends a
    // search and needs no preparation.
    if (!text.isEmpty() && searched_)
        searched_->searchBegins();
    model_->search(text);
}

void BookSection::hideEvent(QHideEvent* event) {
    QGroupBox::hideEvent(event);
    // A hide event also arrives when the window is minimized or a parent is hidden. isHidden() is
    // true just when the section itself was hidden, so the search survives the other cases.
    if (isHidden())
        txtFind->clear();
}

int BookSection::selectedRow() const {
    const QModelIndex current = list->currentIndex();
    // A current row need not be selected: after a reset the toolkit can make a row current when
    // the list gets the focus. Such a row counts as no selection.
    if (!current.isValid() || !list->selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

QString BookSection::selectedLine() const {
    const int row = selectedRow();
    return row < 0 ? QString() : model_->line(row);
}

std::optional<qint64> BookSection::selectedId() const {
    const int row = selectedRow();
    if (row < 0)
        return std::nullopt;
    return model_->id(row);
}

// Ends the search first, so that every line of the book has a row and the entry cannot be missed.
// False means that the lines hold no such id; the search stays ended even then.
bool BookSection::chooseEntry(qint64 id) {
    txtFind->clear();
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->id(row) != id)
            continue;
        {
            // Chosen once, below, whether or not the list has the focus.
            const QSignalBlocker quiet(list);
            list->setCurrentIndex(model_->index(row, BookListModel::LineColumn));
        }
        emit list->rowChosen(row);
        return true;
    }
    return false;
}

void BookSection::applyBlinkRule() {
    if (!model_->lines().isEmpty()) {
        // The colour is set back before the timer stops, as the last tick may have left the button
        // red.
        Colors::setBackColor(addButton, Colors::buttonFace());
        blinkTimer->stop();
    } else {
        blinkTimer->start();
    }
}

void BookSection::blinkTick() {
    // The button alternates between two colours; with any other colour a tick leaves it as it is.
    const QColor current = Colors::backColor(addButton);
    if (current == Colors::buttonFace())
        Colors::setBackColor(addButton, Colors::BlinkRed);
    else if (current == Colors::BlinkRed)
        Colors::setBackColor(addButton, Colors::buttonFace());
}

// ---- Operations ----

// After "Add", and after an "Edit" or "View" that opened the editor, the typing starts in the
// record's first field. A Save or Cancel that closes the editor puts the keyboard back in the
// list, on the entry saved or the one it was on, so that it is not left on a hidden button (the
// toolkit would pass it on to the next control, the maker's link below the window).
void BookSection::onClick(QPushButton* button, const std::function<void()>& operation) {
    // The focus is noted before the operation runs, because an operation that closes the editor
    // hides the focused button and the focus moves on. A save that is refused leaves the frame
    // open, and the keyboard then stays where the refusal put it.
    connect(button, &QPushButton::clicked, this, [this, button, operation] {
        const bool inEditor = detail->isVisible() && isAncestorOf(QApplication::focusWidget());
        act(operation);
        if (button == addButton || button == editButton)
            focusFirstField();
        else if (inEditor && detail->isHidden())
            list->takeFocus();
    });
}

void BookSection::focusFirstField() {
    QWidget* first = control(book_.fields.front().column);
    // Visibility is asked relative to the section, so a field in a closed detail frame gets no
    // focus. An Add or Edit that opened nothing therefore leaves the keyboard where it was.
    if (first && first->isVisibleTo(this) && first->isEnabled())
        first->setFocus(Qt::OtherFocusReason);
}

void BookSection::act(const std::function<void()>& operation) {
    context_.restartInactivity();
    context_.attempt(operation);
}

void BookSection::bindFields() {
    for (const FieldDescriptor& field : book_.fields) {
        QWidget* widget = Controls::find(*this, field.control);
        controls_.insert(field.column, widget);
        // Other kinds of box get no capacity here, so their texts are not treated as cut and are
        // saved as typed.
        if (const auto* box = qobject_cast<QLineEdit*>(widget))
            editor_.setCapacity(field.column, box->maxLength());
    }
}

bool BookSection::eventFilter(QObject* watched, QEvent* event) {
    // These two events follow the list's own setVisible(), even while the section around it is
    // hidden. isHidden() likewise answers for the list itself, where isVisible() would be false in
    // a hidden section.
    if (watched == list) {
        // The search box belongs to the list: where a book's editor takes the list's place, the
        // box goes with it.
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            txtFind->setVisible(!list->isHidden());
        return QGroupBox::eventFilter(watched, event);
    }
    if (watched == txtFind && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // The key press ends here, so it does not go on to the box or the widgets around it.
        txtFind->clear();
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

void BookSection::setEditorActions(QPushButton* save, std::function<void()> cancel) {
    // The check for typing is passed as a function, so it looks at the boxes at the moment of
    // leaving and not at the time of this call.
    exit_ = std::make_unique<EditorExit>(*detail, *list, *save, std::move(cancel),
                                         [this] { return hasUnsavedTyping(); });
}

void BookSection::setEditorActions(QPushButton* save, QPushButton* cancel) {
    KeyActions::nameKey(cancel, QStringLiteral("Esc"));
    // Goes through the button's own click, so that whatever is connected to the button runs, and a
    // disabled button does nothing.
    setEditorActions(save, [cancel] { cancel->click(); });
}

QWidget* BookSection::control(const QString& column) const {
    // Null for a column that bindFields() has not entered, which is why focusFirstField() checks
    // the result.
    return controls_.value(column);
}

// ---- View ----

std::optional<BookRecord> BookSection::readSelected() {
    const int row = selectedRow();
    if (row < 0)
        return std::nullopt;
    idList->setCurrentIndex(model_->index(row, BookListModel::IdColumn));
    // The mode is set before the read; when the read fails, forgetRecord() sets it back to none.
    context_.setMode(EditMode::Edit);
    const qint64 id = model_->id(row);
    std::optional<BookRecord> record = readRecord(id, model_->line(row));
    if (!record) {
        forgetRecord();
        return std::nullopt;
    }
    // Opened after the read has succeeded, so that a save cannot change a record whose texts never
    // reached the boxes.
    editor_.open(id);
    return record;
}

std::optional<BookRecord> BookSection::readRecord(qint64 id, const QString& line) {
    std::optional<BookRecord> record;
    // Three outcomes end without a record: the read throws, the entry is gone, or one of its
    // columns cannot be decrypted. In the last case the whole record is dropped, so it is neither
    // shown with gaps nor opened for a save.
    if (!context_.attempt([&] { record = store().read(id); }))
        return std::nullopt;
    if (!record) {
        MessageBox::show(
            QStringLiteral("The entry \"%1\" is no longer in the data file.").arg(line));
    } else if (!record->unreadable.isEmpty()) {
        MessageBox::show(QStringLiteral("The entry \"%1\" could not be read: its %2 cannot be "
                                        "decrypted with this data file's settings.")
                             .arg(line, record->unreadable.join(QStringLiteral(", "))));
        record.reset();
    }
    return record;
}

void BookSection::forgetRecord() {
    editor_.forget();
    context_.setMode(EditMode::None);
    // Clearing the selection model also drops the current row, so selectedRow() gives -1 and the
    // list chooses nothing.
    list->selectionModel()->clear();
    idList->selectionModel()->clear();
    detail->hide();
}

void BookSection::showRecord(const BookRecord& record) {
    for (const FieldDescriptor& field : book_.fields)
        Controls::setText(control(field.column), record.text(field.column));
    // The boxes are read back instead of taking the stored texts: a box that shows a text cut
    // would otherwise count as changed by the user. It happens before the message below, so the
    // baseline stands while that is open.
    markShown();
    QStringList cut;
    for (const BookEditor::Cut& field : editor_.show(record))
        cut << QStringLiteral("%1 (%L2 characters)").arg(field.field->name).arg(field.length);
    if (!cut.isEmpty())
        MessageBox::show(QStringLiteral("This entry holds more text than its box can show: %1. "
                                        "The box shows the beginning. Saving without changing "
                                        "it keeps the whole stored text.")
                             .arg(cut.join(QStringLiteral(", "))));
}

void BookSection::emptyFields() {
    // The kept texts go first, so that typedRecord() cannot put an old stored text into a new
    // entry. The emptied boxes then become the state that typing is compared with.
    editor_.empty();
    for (QWidget* widget : std::as_const(controls_))
        Controls::wipe(widget);
    markShown();
}

BookRecord BookSection::typedRecord() const {
    BookRecord typed;
    // Takes every field of the book, whatever its control, while boxTexts() takes just the text
    // boxes. saved() then puts back the full text of each cut field the user left alone.
    for (const FieldDescriptor& field : book_.fields)
        typed.set(field.column, Controls::text(control(field.column)));
    return editor_.saved(typed);
}

BookRecord BookSection::boxTexts() const {
    BookRecord boxes;
    for (auto box = controls_.cbegin(); box != controls_.cend(); ++box) {
        // Just the two kinds of text box count as typing; a change in another control does not
        // make the editor ask before leaving.
        if (qobject_cast<const QLineEdit*>(*box) || qobject_cast<const QPlainTextEdit*>(*box))
            boxes.set(box.key(), Controls::text(*box));
    }
    return boxes;
}

void BookSection::markShown() {
    editor_.setShown(boxTexts());
}

// ---- Leaving ----

bool BookSection::hasUnsavedTyping() const {
    // isHidden() is asked, not isVisible(), so typing still counts while the window is minimized.
    // A closed detail frame has nothing to lose, whatever its boxes hold.
    return !isHidden() && !detail->isHidden() && editor_.unsaved(boxTexts());
}

bool BookSection::mayLeave() {
    // A book that never called setEditorActions() has no exit check and can be left at any time.
    return !exit_ || exit_->mayLeave();
}

// ---- Save ----

QString BookSection::faultMessage(const RecordCheck::Fault& fault) const {
    // A missing field brings its own sentence; the other faults name the field and the characters
    // that the code page cannot hold.
    if (fault.kind == RecordCheck::Fault::Kind::Missing)
        return fault.field->requiredMessage;
    return Context::unencodableMessage(fault.field->name, fault.characters);
}

// The keyboard goes to the box the message was about, on the first character it names.
void BookSection::refuse(const RecordCheck::Fault& fault) {
    // value(0) gives an empty entry where the fault names no characters, so a missing field needs
    // no case of its own.
    MessageBox::show(
        {faultMessage(fault), control(fault.field->column), fault.characters.value(0)});
}

BookSection::Saved BookSection::save(const BookRecord& record) {
    // Cleared first, so that after a save that wrote nothing reloadShowingSaved() does not select
    // the entry of an earlier one.
    saved_.reset();
    const BookEditor::Decision decision =
        editor_.decide(context_.mode(), record, context_.codePage());
    switch (decision.action) {
    case BookEditor::Action::Refuse:
        refuse(*decision.fault);
        return Saved::Nothing;
    case BookEditor::Action::Nothing:
        return Saved::Nothing;
    case BookEditor::Action::Insert:
        // A failed insert returns before the mode changes, so the user can correct the entry and
        // save again in the same mode. After a success the mode is none, and a repeated save
        // writes nothing instead of adding the entry twice.
        if (!context_.attempt([&] { saved_ = store().insert(record); }))
            return Saved::Nothing;
        context_.setMode(EditMode::None);
        return Saved::Added;
    case BookEditor::Action::Update:
        // The id can be read without a check, because decide() chooses Update just when a record
        // is open.
        if (!update(*editor_.recordId(), record))
            return Saved::Nothing;
        saved_ = editor_.recordId();
        context_.setMode(EditMode::None);
        return Saved::Changed;
    case BookEditor::Action::NoRecord:
        MessageBox::show(NoEntryToSave);
        return Saved::Nothing;
    }
    return Saved::Nothing;
}

void BookSection::reloadShowingSaved() {
    // The lists are read again first, since a new entry has no row until then and a changed one
    // may have moved.
    context_.reloadLists();
    if (!saved_)
        return;
    // The search is ended just when it leaves the saved entry out. The row is then looked up
    // again, as it differs without the search; it is still negative if the reload did not list the
    // entry.
    if (model_->rowOf(*saved_) < 0)
        txtFind->clear();
    const int row = model_->rowOf(*saved_);
    if (row < 0)
        return;
    // Selects without choosing, so the saved entry is highlighted but not opened.
    list->selectRow(row);
    idList->setCurrentIndex(model_->index(row, BookListModel::IdColumn));
}

// False when nothing was written: a refused write is reported, and so is a record that is gone.
bool BookSection::update(qint64 id, const BookRecord& record) {
    bool written = false;
    if (!context_.attempt([&] { written = store().update(id, record); }))
        return false;
    if (!written)
        MessageBox::show(NoEntryToSave);
    return written;
}

// ---- Delete ----

void BookSection::askToDelete() {
    const int row = selectedRow();
    if (row < 0) {
        askToSelect();
        return;
    }
    // The hidden id list follows the visible one line for line.
    idList->setCurrentIndex(model_->index(row, BookListModel::IdColumn));
    // The place is noted before the request, as the deletion may take the row away;
    // returnToPlace() uses it once the lists are read again.
    list->keepPlace();
    context_.requestDelete(book_, model_->id(row), model_->line(row));
}

void BookSection::askToSelect(const QString& message) {
    // The message comes first, so that the keyboard lands in the list after it is closed and the
    // user can pick an entry at once.
    MessageBox::show(message);
    list->takeFocus();
}
