/*
 * Asks before a record is deleted and, on Yes, deletes it. requestDelete() takes the selected row,
 * keeps the book number and the record id in two hidden labels and shows the dialog;
 * cmdYES_Click() reads them back through deleteRecord(). While the dialog is up the main window is
 * disabled, and Yes, No and the close button all empty the lists and hand control back through
 * returnToMainWindow(). The flag answered_ tells closeEvent() whether a button has already done
 * that work.
 */
#include "Form3.h"

#include "BookSection.h"
#include "core/App.h"
#include "core/Controls.h"
#include "core/DbError.h"
#include "core/Form4.h"
#include "core/MessageBox.h"
#include "core/Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Every detail field of every book, emptied after a deletion.
const QStringList DetailFields = {QStringLiteral("txtAddressCity"),
                                  QStringLiteral("txtAddressComment"),
                                  QStringLiteral("txtAddressCountry"),
                                  QStringLiteral("txtAddressFName"),
                                  QStringLiteral("txtAddressState"),
                                  QStringLiteral("txtAddressStreet"),
                                  QStringLiteral("txtAddressTitle"),
                                  QStringLiteral("txtAddressZIP"),
                                  QStringLiteral("txtBusinessCell"),
                                  QStringLiteral("txtBusinessCity"),
                                  QStringLiteral("txtBusinessComment"),
                                  QStringLiteral("txtBusinessCompany"),
                                  QStringLiteral("txtBusinessEmail"),
                                  QStringLiteral("txtBusinessFax"),
                                  QStringLiteral("txtBusinessFName"),
                                  QStringLiteral("txtBusinessLName"),
                                  QStringLiteral("txtBusinessPhone"),
                                  QStringLiteral("txtBusinessState"),
                                  QStringLiteral("txtBusinessStreet"),
                                  QStringLiteral("txtBusinessSubTitle"),
                                  QStringLiteral("txtBusinessSuffix"),
                                  QStringLiteral("txtBusinessTitle"),
                                  QStringLiteral("txtBusinessZIP"),
                                  QStringLiteral("txtEmailAddress"),
                                  QStringLiteral("txtEmailComments"),
                                  QStringLiteral("txtEmailTitle"),
                                  QStringLiteral("txtNotesNote"),
                                  QStringLiteral("txtNoteTitle"),
                                  QStringLiteral("txtPassword"),
                                  QStringLiteral("txtPasswordComment"),
                                  QStringLiteral("txtPhone"),
                                  QStringLiteral("txtPhoneComments"),
                                  QStringLiteral("txtPhoneDescription"),
                                  QStringLiteral("txtURL"),
                                  QStringLiteral("txtUserName"),
                                  QStringLiteral("txtNoteDate"),
                                  QStringLiteral("lblAddressCity_State"),
                                  QStringLiteral("lblAddressCountry"),
                                  QStringLiteral("lblAddressCountry_ZIP"),
                                  QStringLiteral("lblAddressStreet"),
                                  QStringLiteral("lblAddressTitle"),
                                  QStringLiteral("lblAddressTo"),
                                  QStringLiteral("lblBusinessCell"),
                                  QStringLiteral("lblBusinessCityStateZIP"),
                                  QStringLiteral("lblBusinessComment"),
                                  QStringLiteral("lblBusinessCompanyName"),
                                  QStringLiteral("lblBusinessEmail"),
                                  QStringLiteral("lblBusinessFax"),
                                  QStringLiteral("lblBusinessName"),
                                  QStringLiteral("lblBusinessPhone"),
                                  QStringLiteral("lblBusinessStreet"),
                                  QStringLiteral("lblBusinessSubTitle"),
                                  QStringLiteral("lblBusinessTitle")};

// The text of these labels carries values from requestDelete() to deleteRecord() and is not meant
// for display. The parent widget owns the label and deletes it.
QLabel* hiddenLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setVisible(false);
    return label;
}

} // namespace

// A window of its own rather than a child of the main window, which it disables while it is
// active: a child would be disabled with it.
Form3::Form3(Form4& form)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      form_(form) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Cofferly2.2"));
    setFixedSize(Twips::size(7605, 1680));

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(Twips::rect(120, 120, 7245, 600));
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setWordWrap(true);
    QFont large = lblMessage->font();
    large.setPointSize(12);
    large.setBold(true);
    lblMessage->setFont(large);

    cmdNO = Controls::button(QStringLiteral("cmdNO"), QStringLiteral("No"),
                             Twips::rect(1800, 840, 1575, 495), this);
    cmdYES = Controls::button(QStringLiteral("cmdYES"), QStringLiteral("Yes"),
                              Twips::rect(4230, 840, 1575, 495), this);
    connect(cmdNO, &QPushButton::clicked, this, &Form3::cmdNO_Click);
    connect(cmdYES, &QPushButton::clicked, this, &Form3::cmdYES_Click);

    lblList_id = hiddenLabel(QStringLiteral("lblList_id"), this);
    lblSupport_ID = hiddenLabel(QStringLiteral("lblSupport_ID"), this);
}

QString Form3::tableOf(const QString& bookNumber) {
    // The position gives the table: "1" is tbl_A at index 0 and "6" is tblNotes at index 5, so the
    // order must not change. "0", "7" or text that is no number gives an empty string. A table
    // name cannot be bound as an SQL parameter and is pasted into the statement, which is why it
    // comes from this fixed list.
    static const QStringList tables = {QStringLiteral("tbl_A"),
                                       QStringLiteral("tbl_B"),
                                       QStringLiteral("tbl_C"),
                                       QStringLiteral("tbl_D"),
                                       QStringLiteral("tblBusinessCards"),
                                       QStringLiteral("tblNotes")};
    bool ok = false;
    const int number = bookNumber.toInt(&ok);
    return ok && number >= 1 && number <= tables.size() ? tables.at(number - 1) : QString();
}

void Form3::requestDelete(BookSection& book, int bookNumber) {
    form_.TimerReset();
    const QListWidgetItem* selected = book.list->currentItem();
    // A list can have a current item that is not selected, so both are checked; a line without
    // text is refused as well. The dialog's state is still untouched at this point.
    if (!selected || !selected->isSelected() || selected->text().isEmpty()) {
        MessageBox::show(QStringLiteral("Please select an entry from the list."));
        return;
    }
    // The hidden id list follows the visible one line for line.
    book.idList->setCurrentRow(book.list->currentRow());
    // Yes works from these two texts, not from the list's selection at that later moment. For a
    // phone record with id 17 they are "2" and "17".
    lblList_id->setText(QString::number(bookNumber));
    lblSupport_ID->setText(book.idList->currentItem()->text());
    // Reset for each question; otherwise closing the dialog after an earlier Yes or No would skip
    // the steps in closeEvent().
    answered_ = false;
    form_.reloadOnNextActivation();
    show();
    raise();
    activateWindow();
    // Called directly as well as from event(), so the main window is disabled without waiting for
    // the activation event. A second run only sets the same state again.
    Form_Activate();
    lblMessage->setText(QStringLiteral("Are you sure you want to delete ") + selected->text() +
                        QStringLiteral(" ?"));
}

// An activation can arrive after the answer has hidden the dialog; only a shown dialog holds the
// main window.
bool Form3::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && isVisible())
        Form_Activate();
    // The base class must still receive the event, because it is what passes a close on to
    // closeEvent().
    return QWidget::event(event);
}

void Form3::Form_Activate() {
    form_.setEnabled(false);
    form_.TimerReset();
    // Centres the dialog over the main window. With a main window 800 wide at x = 100 and a dialog
    // 500 wide, x becomes 400 - 250 + 100 = 250. The dialog has no parent, so its position is in
    // screen coordinates and the main window's own x and y have to be added.
    move(form_.width() / 2 - width() / 2 + form_.x(),
         form_.height() / 2 - height() / 2 + form_.y());
}

// The id is bound as a whole number; a refused deletion is reported and treated as No.
void Form3::deleteRecord() {
    const QString table = tableOf(lblList_id->text());
    bool ok = false;
    const qint64 id = lblSupport_ID->text().toLongLong(&ok);
    // An unknown book number or an id that is not a whole number ends here, before any SQL is
    // built.
    if (table.isEmpty() || !ok)
        return;
    form_.app().dbConnection.execute(QStringLiteral("DELETE FROM %1 WHERE z_id = ?").arg(table),
                                     {id});
}

void Form3::cmdYES_Click() {
    try {
        // The deletion runs while the dialog is still open, because its outcome picks the ending:
        // a DbError is reported and takes the path of No, which leaves the detail fields filled,
        // while the normal path empties them.
        deleteRecord();
    } catch (const DbError& error) {
        form_.reportWriteFailure(error);
        cmdNO_Click();
        return;
    }
    answered_ = true;
    form_.emptyAllLists();
    // hide() sends no close event, so the steps closeEvent() would take are carried out here.
    hide();
    // The fields are named for all books at once, so this slot need not know which book was asked
    // about. A new detail field has to be added to DetailFields to be emptied too.
    form_.emptyControls(DetailFields);
    returnToMainWindow();
}

void Form3::cmdNO_Click() {
    answered_ = true;
    form_.emptyAllLists();
    hide();
    returnToMainWindow();
}

void Form3::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing from the title bar counts as No. Once a button has answered, the lists are already
    // emptied and control is handed back, so nothing is repeated.
    if (!answered_) {
        form_.emptyAllLists();
        returnToMainWindow();
    }
}

void Form3::returnToMainWindow() {
    // Form_Activate() disabled the main window and nothing in this class enables it again, so each
    // way out of the dialog has to end here.
    form_.returnFromDialog();
}
