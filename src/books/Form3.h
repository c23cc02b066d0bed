#pragma once

#include <QWidget>

class BookSection;
class Form4;
class QLabel;
class QPushButton;

// The Yes/No question before a record is deleted. It is not modal: while it is active it puts
// the main window out of reach itself, and when it closes the main window reloads every list.
class Form3 : public QWidget {
    Q_OBJECT
  public:
    explicit Form3(Form4& form);

    QLabel* lblMessage;
    QPushButton* cmdNO;
    QPushButton* cmdYES;
    QLabel* lblList_id;
    QLabel* lblSupport_ID;

    // A book's Delete button: asks about the record selected in the book's list. Book numbers:
    // 1 passwords, 2 phones, 3 e-mails, 4 addresses, 5 business cards, 6 notes.
    void requestDelete(BookSection& book, int bookNumber);

    // The table of a book number, or an empty text for any other number.
    static QString tableOf(const QString& bookNumber);

  public slots:
    void Form_Activate();
    void cmdYES_Click();
    void cmdNO_Click();

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void deleteRecord();
    void returnToMainWindow();

    Form4& form_;
    bool answered_ = false;
};
