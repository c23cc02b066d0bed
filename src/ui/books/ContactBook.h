#pragma once

#include "ui/books/BookSection.h"

class QLineEdit;
class QPlainTextEdit;

// The phone book and the e-mail list. Each record is a description or name, shown in the list
// in plain text, one encrypted value (the phone number or the e-mail address) and an encrypted
// comment, each under its own key. The two books work alike; they differ only in their names,
// captions, the look of the value box and the descriptor, which their layouts below hold.
class ContactBook : public BookSection {
    Q_OBJECT
  public:
    // What one of the two books names and shows differently.
    struct Layout {
        Names names;
        QString nameBox, nameCaption;
        QString valueBox, valueCaption;
        QString commentBox, commentCaption;
        QString saveButton;
        bool largeValue;       // the value in large bold type
        bool blueValue;        // the value in blue
        bool commentScrollBar; // the comment box always shows its vertical scroll bar
    };

    static ContactBook* phones(Context& context, QWidget* parent);
    static ContactBook* emails(Context& context, QWidget* parent);

    ContactBook(const Layout& layout, const BookDescriptor& book, Context& context,
                QWidget* parent);

    QLineEdit* nameBox;
    QLineEdit* valueBox;
    QPlainTextEdit* commentBox;
    QPushButton* saveButton;

  public slots:
    // A click on a row of the list.
    void viewSelected();
    // "Add".
    void startNewEntry();
    // "Save" in the detail frame.
    void saveEntry();
    // "Delete".
    void deleteSelected();

  private:
    void createDetailFrame(const Layout& layout);
};
