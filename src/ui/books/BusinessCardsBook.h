#pragma once

#include "ui/books/BookSection.h"

class QLabel;
class QLineEdit;

// The business cards: a contact's name, job titles, company, address, numbers, e-mail and a
// comment, all in plain text. Selecting a contact shows it as a read-only card; "Edit" and "Add"
// open an editor that covers the section. Every save reloads the lists and enters the section
// again.
class BusinessCardsBook : public BookSection {
    Q_OBJECT
  public:
    BusinessCardsBook(Context& context, QWidget* parent);

    QLabel* lblBusinessName;
    QLabel* lblBusinessTitle;
    QLabel* lblBusinessSubTitle;
    QLabel* lblBusinessCompanyName;
    QLabel* lblBusinessStreet;
    QLabel* lblBusinessCityStateZIP;
    QLabel* lblBusinessEmail;
    QLabel* lblBusinessPhone;
    QLabel* lblBusinessFax;
    QLabel* lblBusinessCell;
    QLabel* lblBusinessComment;
    QPushButton* cmdBusinessSaveEdit;
    QPushButton* cmdBusinessCancelEdit;

  signals:
    // After a save: the section is to be entered again as its section button enters it.
    void sectionEntryRequested();

  public slots:
    void List5_Click();
    void cmdAddBusiness_Click();
    void cmdEditBusiness_Click();
    void cmdBusinessSaveEdit_Click();
    void cmdBusinessCancelEdit_Click();
    void cmdDeleteBusiness_Click();

  private:
    void createCard();
    void createEditor();
    QLineEdit* box(const QString& name, const QString& caption, int left, int top, int width);
    void showCard(const BookRecord& record);
    void emptyCard();
    void openEditor(const QString& caption);
    void showList(bool shown);
    BookRecord typedCard() const;

    QList<QLabel*> cardLines_;
};
