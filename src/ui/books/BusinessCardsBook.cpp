#include "ui/books/BusinessCardsBook.h"

#include "data/books/BookDescriptor.h"
#include "ui/books/BookListView.h"
#include "ui/books/BusinessCard.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Context.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QString SectionCaption = QStringLiteral("Business Cards");
const QString AddCaption = QStringLiteral("Add a new entry by filling in the fields below");

// The card's lines start beside the list; each row is this high.
constexpr int CardLeft = 3720;
constexpr int CardWidth = 4560;
constexpr int LabelWidth = 1200;
constexpr int BoxHeight = 315;

// The boxes but the cell number's and the suffix's; the card's lines but the cell number's and
// the comment's.
const QStringList BoxesButCellAndSuffix = {
    "txtBusinessCity",  "txtBusinessComment", "txtBusinessCompany",  "txtBusinessEmail",
    "txtBusinessFax",   "txtBusinessFName",   "txtBusinessLName",    "txtBusinessPhone",
    "txtBusinessState", "txtBusinessStreet",  "txtBusinessSubTitle", "txtBusinessTitle",
    "txtBusinessZIP"};
const QStringList LinesButCellAndComment = {
    "lblBusinessCityStateZIP", "lblBusinessCompanyName", "lblBusinessEmail",
    "lblBusinessFax",          "lblBusinessName",        "lblBusinessPhone",
    "lblBusinessStreet",       "lblBusinessSubTitle",    "lblBusinessTitle"};

// Opening the business cards disables the editor and empties every box, the suffix too (a suffix
// left from an earlier card would be saved onto the next one), every line of the card, and the
// password, e-mail, phone and address displays; it shows the list and its buttons again, which
// the editor hides. The other books' buttons that name the cards leave the boxes of the cell
// number and the suffix and the lines of the cell number and the comment; the reload empties the
// cell number's line too.
SectionControls businessSectionControls(const BookDescriptor& book) {
    const QStringList cellLine = {"lblBusinessCell"};
    const QStringList allLines =
        LinesButCellAndComment + cellLine + QStringList{"lblBusinessComment"};
    return {.detailOnEntry = SectionControls::Detail::HiddenDisabled,
            .shownOnEntry = {"List5", "cmdAddBusiness", "cmdDeleteBusiness", "cmdEditBusiness"},
            .emptiedOnEntry = book.controls() + allLines,
            .otherBooksEmptiedOnEntry = {&Books::passwords(), &Books::emails(), &Books::phones(),
                                         &Books::addresses()},
            .emptiedByOtherBooks = BoxesButCellAndSuffix + LinesButCellAndComment,
            .emptiedByReload = BoxesButCellAndSuffix + LinesButCellAndComment + cellLine,
            .display = allLines};
}

QFont withPoints(QFont font, int points, bool bold) {
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

} // namespace

BusinessCardsBook::BusinessCardsBook(Context& context, QWidget* parent)
    : BookSection({"frameBusinessMain", "Business Cards", "List5", "List5Support", "cmdAddBusiness",
                   "cmdDeleteBusiness", "cmdEditBusiness", "Edit", "frameBusinessSub",
                   "Timer_Business"},
                  Books::businessCards(), context, parent) {
    createCard();
    createEditor();
    bindFields();
    setSectionControls(businessSectionControls(descriptor()));
    connect(list, &BookListView::rowChosen, this, [this] { act([this] { List5_Click(); }); });
    onClick(addButton, [this] { cmdAddBusiness_Click(); });
    editButton->setToolTip(QStringLiteral("Edit the selected card"));
    onClick(editButton, [this] { cmdEditBusiness_Click(); });
    onClick(deleteButton, [this] { cmdDeleteBusiness_Click(); });
    onClick(cmdBusinessSaveEdit, [this] { cmdBusinessSaveEdit_Click(); });
    onClick(cmdBusinessCancelEdit, [this] { cmdBusinessCancelEdit_Click(); });
    setEditorActions(cmdBusinessSaveEdit, cmdBusinessCancelEdit);
}

// ---- Layout ----

// Beside the list, top to bottom: the name large, the two titles indented, the company, the
// address, the e-mail and the three numbers in a fixed-width face so that they line up.
void BusinessCardsBook::createCard() {
    const auto line = [this](const char* name, int top, int height, int indent = 0) {
        QLabel* label = Controls::namedLabel(
            QString::fromLatin1(name),
            Twips::rect(CardLeft + indent, top, CardWidth - indent, height), this);
        cardLines_ << label;
        return label;
    };
    lblBusinessName = line("lblBusinessName", 360, 480);
    lblBusinessTitle = line("lblBusinessTitle", 900, 255, 240);
    lblBusinessSubTitle = line("lblBusinessSubTitle", 1155, 255, 240);
    lblBusinessCompanyName = line("lblBusinessCompanyName", 1470, 330);
    lblBusinessStreet = line("lblBusinessStreet", 1860, 255);
    lblBusinessCityStateZIP = line("lblBusinessCityStateZIP", 2115, 255);
    lblBusinessEmail = line("lblBusinessEmail", 2430, 255);
    lblBusinessPhone = line("lblBusinessPhone", 2745, 255);
    lblBusinessFax = line("lblBusinessFax", 3000, 255);
    lblBusinessCell = line("lblBusinessCell", 3255, 255);
    lblBusinessComment = line("lblBusinessComment", 3510, 255);

    lblBusinessName->setFont(withPoints(font(), 18, true));
    lblBusinessCompanyName->setFont(withPoints(font(), 12, true));
    QFont underlined = font();
    underlined.setUnderline(true);
    lblBusinessEmail->setFont(underlined);
    Colors::setForeColor(lblBusinessEmail, Colors::Blue);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(font().pointSizeF());
    for (QLabel* number : {lblBusinessPhone, lblBusinessFax, lblBusinessCell})
        number->setFont(fixed);
    for (QLabel* label : std::as_const(cardLines_))
        label->setTextFormat(Qt::PlainText);
}

QLineEdit* BusinessCardsBook::box(const QString& name, const QString& caption, int left, int top,
                                  int width) {
    QLabel* label = Controls::label(caption, Twips::rect(left, top + 30, LabelWidth, 255), detail);
    QLineEdit* edit =
        Controls::lineEdit(name, Twips::rect(left + LabelWidth, top, width, BoxHeight), detail);
    label->setBuddy(edit);
    return edit;
}

// Two columns: first name, title, company, street, city, state and postal code on the left;
// last name with the suffix, sub title, phone, fax, cell and e-mail on the right; the comment
// across the bottom. Tab runs down the left column, then down the right one, as a card is read.
void BusinessCardsBook::createEditor() {
    detail->setGeometry(Twips::rect(0, 0, 8430, 4335));
    constexpr int Left = 120, Right = 4260, Wide = 2760, Step = 405, First = 300;
    const auto top = [](int row) { return First + row * Step; };
    box("txtBusinessFName", "First Name:", Left, top(0), Wide);
    box("txtBusinessLName", "Last Name:", Right, top(0), 1320);
    Controls::label(QStringLiteral("Suffix:"), Twips::rect(6840, top(0) + 30, 600, 255), detail)
        ->setBuddy(Controls::lineEdit("txtBusinessSuffix",
                                      Twips::rect(7500, top(0), 720, BoxHeight), detail));
    box("txtBusinessTitle", "Title:", Left, top(1), Wide);
    box("txtBusinessSubTitle", "Sub Title:", Right, top(1), Wide);
    box("txtBusinessCompany", "Company:", Left, top(2), Wide);
    box("txtBusinessPhone", "Phone:", Right, top(2), Wide);
    box("txtBusinessStreet", "Street:", Left, top(3), Wide);
    box("txtBusinessFax", "Fax:", Right, top(3), Wide);
    box("txtBusinessCity", "City:", Left, top(4), Wide);
    box("txtBusinessCell", "Cell:", Right, top(4), Wide);
    box("txtBusinessState", "State:", Left, top(5), Wide);
    box("txtBusinessEmail", "E-mail:", Right, top(5), Wide);
    box("txtBusinessZIP", "Postal Code:", Left, top(6), Wide);
    box("txtBusinessComment", "Comment:", Left, top(7) + 60, 6900);

    cmdBusinessCancelEdit =
        Controls::button(QStringLiteral("cmdBusinessCancelEdit"), QStringLiteral("Cancel"),
                         Twips::rect(6000, 3720, 1035, 435), detail);
    cmdBusinessSaveEdit =
        Controls::button(QStringLiteral("cmdBusinessSaveEdit"), QStringLiteral("Save"),
                         Twips::rect(7155, 3720, 1035, 435), detail);
    const QStringList columns = {"txtBusinessFName",    "txtBusinessTitle", "txtBusinessCompany",
                                 "txtBusinessStreet",   "txtBusinessCity",  "txtBusinessState",
                                 "txtBusinessZIP",      "txtBusinessLName", "txtBusinessSuffix",
                                 "txtBusinessSubTitle", "txtBusinessPhone", "txtBusinessFax",
                                 "txtBusinessCell",     "txtBusinessEmail", "txtBusinessComment"};
    for (qsizetype i = 1; i < columns.size(); ++i)
        QWidget::setTabOrder(Controls::find(*detail, columns.at(i - 1)),
                             Controls::find(*detail, columns.at(i)));
}

// ---- The card ----

void BusinessCardsBook::showCard(const BookRecord& record) {
    const BusinessCard card = BusinessCard::of(record);
    lblBusinessName->setText(card.name);
    lblBusinessTitle->setText(card.title);
    lblBusinessSubTitle->setText(card.subTitle);
    lblBusinessCompanyName->setText(card.company);
    lblBusinessStreet->setText(card.street);
    lblBusinessCityStateZIP->setText(card.cityStateZip);
    lblBusinessEmail->setText(card.email);
    lblBusinessPhone->setText(card.phone);
    lblBusinessFax->setText(card.fax);
    lblBusinessCell->setText(card.cell);
}

void BusinessCardsBook::emptyCard() {
    for (QLabel* label : std::as_const(cardLines_))
        label->clear();
}

void BusinessCardsBook::showList(bool shown) {
    for (QWidget* control : QList<QWidget*>{list, addButton, deleteButton, editButton})
        control->setVisible(shown);
}

void BusinessCardsBook::openEditor(const QString& caption) {
    emptyCard();
    detail->setTitle(caption);
    setTitle(QString());
    showList(false);
    detail->setEnabled(true);
    detail->show();
}

// ---- Operations ----

// The card and the editor's boxes take the contact; the editor stays hidden.
void BusinessCardsBook::List5_Click() {
    const auto record = readSelected();
    if (!record)
        return;
    showCard(*record);
    showRecord(*record);
}

void BusinessCardsBook::cmdAddBusiness_Click() {
    context().setMode(EditMode::Add);
    emptyFields();
    openEditor(AddCaption);
}

// The contact is read again, so the editor holds the selected contact and a save writes to it,
// whatever the boxes held since it was selected.
void BusinessCardsBook::cmdEditBusiness_Click() {
    if (selectedRow() < 0) {
        askToSelect();
        return;
    }
    const auto record = readSelected();
    if (!record)
        return;
    showRecord(*record);
    openEditor(QString());
}

// A new card keeps Null for an empty suffix and phone; every other box, and every box of a
// changed card, is stored as typed, empty text included.
BookRecord BusinessCardsBook::typedCard() const {
    BookRecord record = typedRecord();
    if (context().mode() == EditMode::Add) {
        for (const QString& column : {QStringLiteral("z_Suffix"), QStringLiteral("z_Phone")}) {
            if (record.text(column).isEmpty())
                record.set(column, std::nullopt);
        }
    }
    return record;
}

void BusinessCardsBook::cmdBusinessSaveEdit_Click() {
    const Saved saved = save(typedCard());
    if (saved == Saved::Nothing)
        return;
    if (saved == Saved::Added)
        blinkTimer->stop();
    setTitle(SectionCaption);
    detail->hide();
    showList(true);
    reloadShowingSaved();
    emit sectionEntryRequested();
}

// The mode and the boxes keep their values; "Add" and "Edit" both set them again.
void BusinessCardsBook::cmdBusinessCancelEdit_Click() {
    detail->hide();
    setTitle(SectionCaption);
    showList(true);
}

void BusinessCardsBook::cmdDeleteBusiness_Click() {
    askToDelete();
}
