#pragma once

#include <QGroupBox>

class Context;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// The first screen on a fresh data file: the legal agreement, which must be accepted.
class AgreementFrame : public QGroupBox {
    Q_OBJECT
  public:
    AgreementFrame(Context& context, QWidget* parent);

    QPlainTextEdit* txtLegal;
    QCheckBox* chkAgree;
    QPushButton* cmdAgreementCancel;
    QPushButton* cmdAgreementNext;

  signals:
    // The acceptance is stored and the frame has gone; the profile creation comes next.
    void accepted();

  public slots:
    void chkAgree_Click();
    void cmdAgreementNext_Click();
    void cmdAgreementCancel_Click();

  private:
    Context& context_;
};
