#pragma once

#include <QGroupBox>

class Form4;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// The first screen on a fresh data file: the legal agreement, which must be accepted.
class AgreementFrame : public QGroupBox {
    Q_OBJECT
  public:
    AgreementFrame(Form4& form, QWidget* parent);

    QPlainTextEdit* txtLegal;
    QCheckBox* chkAgree;
    QPushButton* cmdAgreementCancel;
    QPushButton* cmdAgreementNext;

  public slots:
    void chkAgree_Click();
    void cmdAgreementNext_Click();
    void cmdAgreementCancel_Click();

  private:
    Form4& form_;
};
