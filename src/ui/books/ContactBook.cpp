#include "ui/books/ContactBook.h"

#include "data/books/BookDescriptor.h"
#include "ui/books/BookListView.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Context.h"
#include "ui/window/KeyActions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QString AddCaption = QStringLiteral("Add a new entry by filling in the fields below");

// clang-format off
const ContactBook::Layout PhoneLayout{
    {"framePhoneMain", "Phone Numbers", "List2", "List2support", "cmdAddPhone", "cmdDeletePhone",
     {}, {}, "framePhoneSub", "Timer_Phone"},
    "txtPhoneDescription", "Description:",
    "txtPhone", "Phone Number:",
    "txtPhoneComments", "Comments:",
    "cmdPhoneSave",
    true, false, false};

const ContactBook::Layout EmailLayout{
    {"frameEmailMain", "Email Addresses", "List3", "List3support", "cmdEmailAdd", "cmdEmailDelete",
     {}, {}, "frameEmailSub", "Timer_Email"},
    "txtEmailTitle", "Name:",
    "txtEmailAddress", "Email:",
    "txtEmailComments", "Comment:",
    "cmdEmailSave",
    false, true, true};
// clang-format on

} // namespace

// Opening the phones leaves their detail frame enabled or not as it was, and empties the password
// boxes, the business card and the address card. Where another book's button names the phones,
// it empties all their fields.
ContactBook* ContactBook::phones(Context& context, QWidget* parent) {
    auto* book = new ContactBook(PhoneLayout, Books::phones(), context, parent);
    book->setSectionControls(
        {.detailOnEntry = SectionControls::Detail::Hidden,
         .placedOnEntry = true,
         .otherBooksEmptiedOnEntry = {&Books::passwords(), &Books::businessCards(),
                                      &Books::addresses()},
         .emptiedByOtherBooks = Books::phones().controls()});
    return book;
}

// Opening the e-mails enables their detail frame and empties nothing. Where another book's
// button names the e-mails, it empties all their fields.
ContactBook* ContactBook::emails(Context& context, QWidget* parent) {
    auto* book = new ContactBook(EmailLayout, Books::emails(), context, parent);
    book->setSectionControls({.detailOnEntry = SectionControls::Detail::HiddenEnabled,
                              .placedOnEntry = true,
                              .emptiedByOtherBooks = Books::emails().controls()});
    return book;
}

ContactBook::ContactBook(const Layout& layout, const BookDescriptor& book, Context& context,
                         QWidget* parent)
    : BookSection(layout.names, book, context, parent) {
    createDetailFrame(layout);
    bindFields();
    connect(list, &BookListView::rowChosen, this, [this] { act([this] { viewSelected(); }); });
    onClick(addButton, [this] { startNewEntry(); });
    onClick(deleteButton, [this] { deleteSelected(); });
    onClick(saveButton, [this] { saveEntry(); });
    KeyActions::onEnter(detail, saveButton);
}

// Top to bottom, which is also the order the Tab key follows.
void ContactBook::createDetailFrame(const Layout& layout) {
    QLabel* caption = Controls::label(layout.nameCaption, Twips::rect(120, 240, 4110, 255), detail);
    nameBox = Controls::lineEdit(layout.nameBox, Twips::rect(120, 480, 4110, 330), detail);
    caption->setBuddy(nameBox);

    caption = Controls::label(layout.valueCaption, Twips::rect(120, 960, 4110, 255), detail);
    valueBox = Controls::lineEdit(layout.valueBox, Twips::rect(120, 1200, 4110, 420), detail);
    caption->setBuddy(valueBox);
    if (layout.largeValue) {
        QFont large = valueBox->font();
        large.setPointSize(12);
        large.setBold(true);
        valueBox->setFont(large);
    }
    if (layout.blueValue)
        Colors::setForeColor(valueBox, Colors::Blue);

    caption = Controls::label(layout.commentCaption, Twips::rect(120, 1800, 3000, 255), detail);
    commentBox = new QPlainTextEdit(detail);
    commentBox->setObjectName(layout.commentBox);
    caption->setBuddy(commentBox);
    commentBox->setGeometry(Twips::rect(120, 2040, 3000, 2175));
    if (layout.commentScrollBar)
        commentBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    saveButton = Controls::button(layout.saveButton, QStringLiteral("Save"),
                                  Twips::rect(3240, 3600, 855, 615), detail);
}

// ---- View ----

// Every field comes from the stored record, the description or name too, so that a save after
// a rename keeps the new text although the list shows the old one until the next reload. A
// field whose key is Null shows empty. A record that cannot be read is reported by readSelected.
void ContactBook::viewSelected() {
    detail->setTitle(QString());
    const auto record = readSelected();
    if (!record)
        return;
    showRecord(*record);
    detail->show();
}

// ---- Add and save ----

void ContactBook::startNewEntry() {
    context().setMode(EditMode::Add);
    emptyFields();
    detail->setTitle(AddCaption);
    detail->show();
}

// A changed record keeps its old line until the next reload. A new one is listed at once, and
// as the list is no longer empty "Add" stops blinking.
void ContactBook::saveEntry() {
    const Saved saved = save(typedRecord());
    if (saved == Saved::Nothing)
        return;
    detail->hide();
    if (saved == Saved::Added) {
        blinkTimer->stop();
        context().reloadLists();
    }
}

// ---- Delete ----

void ContactBook::deleteSelected() {
    askToDelete();
}
