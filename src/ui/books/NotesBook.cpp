#include "ui/books/NotesBook.h"

#include "data/books/BookDescriptor.h"
#include "ui/books/BookListModel.h"
#include "ui/books/BookListView.h"
#include "ui/books/NoteDate.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Context.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString Date = QStringLiteral("z_Date");

// The notes' button shows the list and its buttons again, which the editor hides, and empties the
// password boxes, the business card, the address card and the editor. The reload empties the
// editor too.
SectionControls notesSectionControls(const BookDescriptor& book) {
    return {.shownOnEntry = {"List6", "cmdAddNote", "cmdViewNote", "cmdDeleteNote"},
            .emptiedOnEntry = book.controls(),
            .otherBooksEmptiedOnEntry = {&Books::passwords(), &Books::businessCards(),
                                         &Books::addresses()},
            .emptiedByOtherBooks = book.controls(),
            .emptiedByReload = book.controls()};
}

} // namespace

NotesBook::NotesBook(Context& context, QWidget* parent)
    : BookSection({"frameNotesMain", "Notes", "List6", "List6support", "cmdAddNote",
                   "cmdDeleteNote", "cmdViewNote", "View", "frameNotesSub", "Timer_Notes"},
                  Books::notes(), context, parent) {
    createEditor();
    bindFields();
    setSectionControls(notesSectionControls(descriptor()));
    // Selecting a title is not counted as activity; it only marks "View".
    connect(list, &BookListView::rowChosen, this,
            [this] { this->context().attempt([this] { List6_Click(); }); });
    // Enter on a title opens its note, as "View" does.
    connect(list, &BookListView::rowEntered, editButton, &QPushButton::click);
    editButton->setToolTip(QStringLiteral("Open the selected note (Enter in the list)"));
    onClick(editButton, [this] { cmdViewNote_Click(); });
    onClick(addButton, [this] { cmdAddNote_Click(); });
    onClick(deleteButton, [this] { cmdDeleteNote_Click(); });
    onClick(cmdNotesSave, [this] { cmdNotesSave_Click(); });
    onClick(cmdNotesCancel, [this] { cmdNotesCancel_Click(); });
    setEditorActions(cmdNotesSave, cmdNotesCancel);
}

// The editor covers the whole section: the title with the date at its right, the body below
// across the width, "Cancel" and "Save" at the bottom right.
void NotesBook::createEditor() {
    detail->setGeometry(Twips::rect(0, 0, 8430, 4335));
    QLabel* title =
        Controls::label(QStringLiteral("Title:"), Twips::rect(240, 300, 600, 255), detail);
    txtNoteTitle = Controls::lineEdit(QStringLiteral("txtNoteTitle"),
                                      Twips::rect(840, 240, 5160, 330), detail);
    title->setBuddy(txtNoteTitle);
    txtNoteDate = Controls::namedLabel(QStringLiteral("txtNoteDate"),
                                       Twips::rect(6120, 300, 2070, 255), detail);
    txtNoteDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    txtNotesNote = new QPlainTextEdit(detail);
    txtNotesNote->setObjectName(QStringLiteral("txtNotesNote"));
    // The body has no caption of its own on the screen.
    txtNotesNote->setAccessibleName(QStringLiteral("Note"));
    txtNotesNote->setGeometry(Twips::rect(240, 720, 7950, 2880));
    txtNotesNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont bold = txtNotesNote->font();
    bold.setBold(true);
    txtNotesNote->setFont(bold);
    Colors::setForeColor(txtNotesNote, QColor(0, 0, 128));

    cmdNotesCancel = Controls::button(QStringLiteral("cmdNotesCancel"), QStringLiteral("Cancel"),
                                      Twips::rect(6000, 3720, 1035, 435), detail);
    cmdNotesSave = Controls::button(QStringLiteral("cmdNotesSave"), QStringLiteral("Save"),
                                    Twips::rect(7155, 3720, 1035, 435), detail);
}

void NotesBook::showList(bool shown) {
    for (QWidget* control : QList<QWidget*>{list, addButton, deleteButton, editButton})
        control->setVisible(shown);
}

void NotesBook::emptyEditor() {
    txtNoteDate->clear();
    txtNoteTitle->clear();
    txtNotesNote->clear();
}

// ---- Selecting and viewing ----

void NotesBook::List6_Click() {
    const int row = selectedRow();
    if (row < 0)
        return;
    idList->setCurrentIndex(model().index(row, BookListModel::IdColumn));
    Colors::setBackColor(editButton, Colors::BlinkRed);
}

// With no title selected there is no note to open: the list stays as it is.
void NotesBook::cmdViewNote_Click() {
    Colors::setBackColor(editButton, Colors::buttonFace());
    if (selectedRow() < 0) {
        askToSelect();
        return;
    }
    detail->hide();
    const auto record = readSelected();
    if (!record)
        return;
    setGeometry(Twips::rect(2520, 120, 8430, 4335));
    showList(false);
    showRecord(*record);
    storedDate_ = record->values.value(Date);
    txtNoteDate->setText(NoteDate::toLabel(record->text(Date)));
    detail->setEnabled(true);
    detail->show();
}

// ---- Add, save and cancel ----

void NotesBook::cmdAddNote_Click() {
    context().setMode(EditMode::Add);
    detail->setEnabled(true);
    detail->show();
    storedDate_.reset();
    emptyFields();
    txtNoteDate->setText(NoteDate::today());
    Colors::setBackColor(editButton, Colors::buttonFace());
    showList(false);
}

// The day goes back to the data file as the label shows it; a stored value that is no day is
// written back as it was read.
BookRecord NotesBook::typedNote() const {
    BookRecord record = typedRecord();
    const auto day = NoteDate::toStored(txtNoteDate->text());
    record.set(Date, day ? day : storedDate_);
    return record;
}

// A new or changed note is listed at once in title order, as saved, and selected.
void NotesBook::cmdNotesSave_Click() {
    if (save(typedNote()) == Saved::Nothing)
        return;
    detail->hide();
    reloadShowingSaved();
    showList(true);
    setTitle(QStringLiteral("Notes"));
}

// The mode stays: the editor opens again only through "Add" or "View", which both set it.
void NotesBook::cmdNotesCancel_Click() {
    detail->hide();
    emptyEditor();
    showList(true);
}

void NotesBook::cmdDeleteNote_Click() {
    Colors::setBackColor(editButton, Colors::buttonFace());
    askToDelete();
}
