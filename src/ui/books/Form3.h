#pragma once

#include <QWidget>

class Context;
class QLabel;
class QPushButton;

// The Yes/No question before a record is deleted. It is not modal: while it is shown it puts
// the main window out of reach itself. However it is answered, it tells the main window, which
// empties its lists and reloads them when it is active again.
class Form3 : public QWidget {
    Q_OBJECT
  public:
    Form3(Context& context, QWidget& mainWindow);

    QLabel* lblMessage;
    QPushButton* cmdNO;
    QPushButton* cmdYES;
    QLabel* lblList_id;
    QLabel* lblSupport_ID;

    // A book's Delete: asks about the record. Book numbers: 1 passwords, 2 phones, 3 e-mails,
    // 4 addresses, 5 business cards, 6 notes.
    void request(int bookNumber, qint64 id, const QString& line);

  public slots:
    void Form_Activate();
    void cmdYES_Click();
    void cmdNO_Click();

  signals:
    // The dialog has closed; a record was deleted or not.
    void answered(bool deleted);

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void deleteRecord();
    void finish(bool deleted);
    QPoint centredPosition() const;

    Context& context_;
    QWidget& mainWindow_;
};
