#include "ui/books/AddressBook.h"

#include "data/books/BookDescriptor.h"
#include "data/books/BookStore.h"
#include "report/ReportLayout.h"
#include "ui/books/AddressPrinting.h"
#include "ui/books/BookListView.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Context.h"

#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString SectionCaption = QStringLiteral("Postal Addresses");
const QString SelectAddress = QStringLiteral("Please select an address to edit from the list.");
const QString NoAddressSelected = QStringLiteral("Please select an address from the list.");

// The card's labels: the section's own button, the other books' buttons that name the addresses,
// the reload and a deletion empty them; the fields stay as typed. The button shows the list and
// its buttons again, which the editor hides.
SectionControls addressSectionControls() {
    const QStringList card = {"lblAddressCity_State", "lblAddressCountry_ZIP", "lblAddressStreet",
                              "lblAddressTitle",      "lblAddressTo",          "lblAddressCountry"};
    return {.shownOnEntry = {"List4", "cmdAddressesAdd", "cmdAddressDelete", "cmdEditAddress",
                             "cmdPrintLabels", "cmdPrintEnvelope"},
            .emptiedOnEntry = card,
            .emptiedByOtherBooks = card,
            .emptiedByReload = card,
            .display = card};
}

QFont cardFont(qreal points) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

} // namespace

AddressBook::AddressBook(Context& context, QWidget* parent)
    : BookSection({"frameAddressMAin", SectionCaption, "List4", "List4support", "cmdAddressesAdd",
                   "cmdAddressDelete", "cmdEditAddress", "Edit", "frameAddressSub", "Timer1"},
                  Books::addresses(), context, parent) {
    createCard();
    createEditor();
    orderTabs();
    bindFields();
    setSectionControls(addressSectionControls());
    connect(list, &BookListView::rowChosen, this, [this] { act([this] { List4_Click(); }); });
    onClick(addButton, [this] { cmdAddressesAdd_Click(); });
    editButton->setToolTip(QStringLiteral("Edit the selected address"));
    onClick(editButton, [this] { cmdEditAddress_Click(); });
    onClick(deleteButton, [this] { cmdAddressDelete_Click(); });
    onClick(cmdAddress_Cancel, [this] { cmdAddress_Cancel_Click(); });
    onClick(cmdAddress_Save, [this] { cmdAddress_Save_Click(); });
    onClick(cmdPrintLabels, [this] { cmdPrintLabels_Click(); });
    onClick(cmdPrintEnvelope, [this] { cmdPrintEnvelope_Click(); });
    setEditorActions(cmdAddress_Save, cmdAddress_Cancel);
}

// The card beside the list: the description large, the address below it in blue, the country
// and the ZIP on one line. The print buttons sit under it.
void AddressBook::createCard() {
    const auto cardLabel = [this](const char* name, int top, int left, int width) {
        QLabel* label = Controls::namedLabel(QString::fromLatin1(name),
                                             Twips::rect(left, top, width, 360), this);
        label->setFont(cardFont(12));
        Colors::setForeColor(label, Colors::Blue);
        return label;
    };
    lblAddressTitle = Controls::namedLabel(QStringLiteral("lblAddressTitle"),
                                           Twips::rect(3720, 360, 4560, 420), this);
    lblAddressTitle->setFont(cardFont(13.5));
    lblAddressTo = cardLabel("lblAddressTo", 960, 3720, 4560);
    lblAddressStreet = cardLabel("lblAddressStreet", 1380, 3720, 4560);
    lblAddressCity_State = cardLabel("lblAddressCity_State", 1800, 3720, 4560);
    lblAddressCountry = cardLabel("lblAddressCountry", 2220, 3720, 2640);
    lblAddressCountry_ZIP = cardLabel("lblAddressCountry_ZIP", 2220, 6480, 1800);

    cmdPrintLabels =
        Controls::button(QStringLiteral("cmdPrintLabels"), QStringLiteral("Print Label"),
                         Twips::rect(3720, 3440, 1335, 495), this);
    cmdPrintEnvelope =
        Controls::button(QStringLiteral("cmdPrintEnvelope"), QStringLiteral("Print Envelope"),
                         Twips::rect(5175, 3440, 1455, 495), this);
    cmdPrintLabels->setToolTip(QStringLiteral("Print a label of the selected address, or of "
                                              "every address if Print Controls says so"));
    cmdPrintEnvelope->setToolTip(QStringLiteral("Print an envelope to the selected address"));
}

// The editor covers the whole section, card included, while it is open.
void AddressBook::createEditor() {
    detail->setGeometry(Twips::rect(0, 0, 8430, 4335));
    detail->raise();
    const auto field = [this](const char* name, const char* caption, int top) {
        QLabel* label = Controls::label(QString::fromLatin1(caption),
                                        Twips::rect(240, top + 45, 1560, 255), detail);
        QLineEdit* box = Controls::lineEdit(QString::fromLatin1(name),
                                            Twips::rect(1860, top, 2640, 330), detail);
        label->setBuddy(box);
        return box;
    };
    txtAddressTitle = field("txtAddressTitle", "Description:", 360);
    txtAddressFName = field("txtAddressFName", "Addressee:", 780);
    txtAddressStreet = field("txtAddressStreet", "Street:", 1200);
    txtAddressCity = field("txtAddressCity", "City:", 1620);
    txtAddressState = field("txtAddressState", "State / Province:", 2040);
    txtAddressCountry = field("txtAddressCountry", "Country:", 2460);
    txtAddressZIP = field("txtAddressZIP", "ZIP / Postal Code:", 2880);

    QLabel* comment =
        Controls::label(QStringLiteral("Comment:"), Twips::rect(4740, 360, 3450, 255), detail);
    txtAddressComment = new QPlainTextEdit(detail);
    txtAddressComment->setObjectName(QStringLiteral("txtAddressComment"));
    comment->setBuddy(txtAddressComment);
    txtAddressComment->setGeometry(Twips::rect(4740, 600, 3450, 2610));

    cmdAddress_Cancel =
        Controls::button(QStringLiteral("cmdAddress_Cancel"), QStringLiteral("Cancel"),
                         Twips::rect(5880, 3480, 1095, 495), detail);
    cmdAddress_Save = Controls::button(QStringLiteral("cmdAddress_Save"), QStringLiteral("Save"),
                                       Twips::rect(7095, 3480, 1095, 495), detail);
}

// Left to right under the list, then the print buttons under the card.
void AddressBook::orderTabs() {
    QWidget::setTabOrder(list, addButton);
    QWidget::setTabOrder(addButton, editButton);
    QWidget::setTabOrder(editButton, deleteButton);
    QWidget::setTabOrder(deleteButton, cmdPrintLabels);
    QWidget::setTabOrder(cmdPrintLabels, cmdPrintEnvelope);
}

QList<QWidget*> AddressBook::listControls() const {
    return {list, addButton, deleteButton, editButton, cmdPrintEnvelope, cmdPrintLabels};
}

QString AddressBook::cityStateLine(const BookRecord& address) {
    const QString city = QStringLiteral("z_c");
    const QString state = QStringLiteral("z_n");
    if (address.isNull(city))
        return address.text(state);
    if (address.isNull(state))
        return address.text(city);
    return address.text(city) + QStringLiteral(", ") + address.text(state);
}

// ---- View ----

// The card and the editor's fields both take the record: the editor is the view's buffer. A
// Null column, or an encrypted field whose key is Null, shows as empty.
void AddressBook::showAddress(const BookRecord& address) {
    showRecord(address);
    lblAddressTitle->setText(address.text(QStringLiteral("z_a")));
    lblAddressTo->setText(txtAddressFName->text());
    lblAddressStreet->setText(txtAddressStreet->text());
    lblAddressCity_State->setText(cityStateLine(address));
    lblAddressCountry->setText(address.text(QStringLiteral("z_f")));
    lblAddressCountry_ZIP->setText(txtAddressZIP->text());
}

void AddressBook::emptyCard() {
    for (QLabel* label : {lblAddressTitle, lblAddressTo, lblAddressStreet, lblAddressCity_State,
                          lblAddressCountry, lblAddressCountry_ZIP})
        label->clear();
}

// An address that cannot be read leaves nothing of the one viewed before.
void AddressBook::List4_Click() {
    const auto address = readSelected();
    if (!address) {
        emptyCard();
        emptyFields();
        return;
    }
    showAddress(*address);
}

// ---- The editor ----

void AddressBook::openEditor(EditMode mode) {
    context().setMode(mode);
    detail->setGeometry(Twips::rect(0, 0, 8430, 4335));
    detail->setEnabled(true);
    detail->show();
    emptyCard();
    for (QWidget* control : listControls())
        control->hide();
    txtAddressTitle->setFocus();
}

void AddressBook::showListState() {
    for (QWidget* control : listControls())
        control->show();
}

void AddressBook::cmdAddressesAdd_Click() {
    emptyFields();
    openEditor(EditMode::Add);
}

// The selected address is read again, so the editor holds that record and not what an Add
// that was cancelled left in the fields.
void AddressBook::cmdEditAddress_Click() {
    if (selectedRow() < 0) {
        askToSelect(SelectAddress);
        return;
    }
    const auto address = readSelected();
    if (!address) {
        emptyCard();
        emptyFields();
        return;
    }
    showAddress(*address);
    openEditor(EditMode::Edit);
}

// The mode stays as it was, and the fields keep what was typed until the next view or Add.
void AddressBook::cmdAddress_Cancel_Click() {
    detail->hide();
    show();
    showListState();
    if (context().mode() == EditMode::Add)
        emptyCard();
}

// Both an added and a changed address are listed at once and selected: the lists are reloaded,
// which empties the card.
void AddressBook::cmdAddress_Save_Click() {
    if (save(typedRecord()) == Saved::Nothing)
        return;
    detail->hide();
    detail->setEnabled(false);
    show();
    setEnabled(true);
    cmdPrintEnvelope->show();
    cmdPrintLabels->show();
    reloadShowingSaved();
    setTitle(SectionCaption);
    showListState();
}

void AddressBook::cmdAddressDelete_Click() {
    askToDelete();
}

void AddressBook::hideEvent(QHideEvent* event) {
    BookSection::hideEvent(event);
    if (event->spontaneous())
        return;
    detail->hide();
    showListState();
}

// ---- Printing ----

// The report is made, checked against its paper and shown; every failure is said instead, and
// nothing is shown or changed.
bool AddressBook::preview(const QString& what,
                          const std::function<ReportLayout(const AddressPrinting&)>& make) {
    const AddressPrinting printing(context());
    try {
        printing.preview(make(printing));
    } catch (const std::exception& error) {
        MessageBox::show(QStringLiteral("The %1 could not be printed.\n\n%2")
                             .arg(what, AddressPrinting::reason(error)));
        return false;
    }
    return true;
}

// The label shows in a preview of its own. Afterwards the lists are read again, so no address
// is selected any more; the preview stays open.
void AddressBook::cmdPrintLabels_Click() {
    const auto id = selectedAddressId();
    if (!context().printAllLabels() && !id) {
        askToSelect(NoAddressSelected);
        return;
    }
    if (preview(QStringLiteral("label"),
                [&id](const AddressPrinting& printing) { return printing.labels(id); }))
        context().reloadLists();
}

// The envelope keeps the address selected, so another can be printed right away.
void AddressBook::cmdPrintEnvelope_Click() {
    const auto id = selectedAddressId();
    if (!id) {
        askToSelect(NoAddressSelected);
        return;
    }
    preview(QStringLiteral("envelope"),
            [&id](const AddressPrinting& printing) { return printing.envelope(*id); });
}
