#pragma once

#include "ui/books/BookSection.h"

#include <functional>

class AddressPrinting;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class ReportLayout;
enum class EditMode;

// The address book: description, addressee, street, city, state or province, country, ZIP and
// comment. Addressee, street, ZIP and comment are stored encrypted, each under a key of its own,
// with a fifth key renewed at every save. Beside the list, a card shows the address last
// viewed; the editor opens over the whole section to add or change one. The print buttons work
// on the selected address.
class AddressBook : public BookSection {
    Q_OBJECT
  public:
    AddressBook(Context& context, QWidget* parent);

    // The card.
    QLabel* lblAddressTitle;
    QLabel* lblAddressTo;
    QLabel* lblAddressStreet;
    QLabel* lblAddressCity_State;
    QLabel* lblAddressCountry;
    QLabel* lblAddressCountry_ZIP;

    QPushButton* cmdPrintLabels;
    QPushButton* cmdPrintEnvelope;

    // The editor.
    QLineEdit* txtAddressTitle;
    QLineEdit* txtAddressFName;
    QLineEdit* txtAddressStreet;
    QLineEdit* txtAddressCity;
    QLineEdit* txtAddressState;
    QLineEdit* txtAddressCountry;
    QLineEdit* txtAddressZIP;
    QPlainTextEdit* txtAddressComment;
    QPushButton* cmdAddress_Cancel;
    QPushButton* cmdAddress_Save;

    // What printing works on: the id of the address selected in the list (the hidden id list
    // holds it on the same line); no value when nothing is selected.
    std::optional<qint64> selectedAddressId() const { return selectedId(); }

    // The city and state line of the card: both joined by ", ", or the one that is there.
    static QString cityStateLine(const BookRecord& address);

  public slots:
    void List4_Click();
    void cmdAddressesAdd_Click();
    void cmdEditAddress_Click();
    void cmdAddress_Cancel_Click();
    void cmdAddress_Save_Click();
    void cmdAddressDelete_Click();
    void cmdPrintLabels_Click();
    void cmdPrintEnvelope_Click();

  protected:
    // Leaving the section, by another section button or the lock, closes the editor; what was
    // typed stays in its fields and nothing is written.
    void hideEvent(QHideEvent* event) override;

  private:
    bool preview(const QString& what,
                 const std::function<ReportLayout(const AddressPrinting&)>& make);
    void createCard();
    void createEditor();
    void orderTabs();
    void showAddress(const BookRecord& address);
    void emptyCard();
    void openEditor(EditMode mode);
    void showListState();
    QList<QWidget*> listControls() const;
};
