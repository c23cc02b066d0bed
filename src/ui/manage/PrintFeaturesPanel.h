#pragma once

#include <QGroupBox>

class Context;
class DbError;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "Print Features": the label margins, the envelope size and the return address, as stored in
// the data file, and the option to put every address on labels (kept until the program ends).
class PrintFeaturesPanel : public QGroupBox {
    Q_OBJECT
  public:
    PrintFeaturesPanel(Context& context, QWidget* parent);

    QGroupBox* frameAddressLabels;
    QLineEdit* txtAddLabelWidth;
    QLineEdit* txtAddLabelHeight;
    QCheckBox* chkPrintAllLabels;
    QGroupBox* frameAddEnvelopes;
    QLineEdit* txtAddEnvelopeWidth;
    QLineEdit* txtAddEnvelopeHeight;
    QCheckBox* chkIncludeReturnAddress;
    QGroupBox* Frame1;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QPushButton* cmdPrintSettingCancel;
    QPushButton* cmdPrintSettingSave;

    // Fills the fields from the data file.
    void load();
    // The message of a failed save, as the panel shows it.
    static QString errorReport(const DbError& error);

  signals:
    // The panel was closed, by Cancel or after a save.
    void closed();

  public slots:
    void cmdPrintSettingSave_Click();
    void cmdPrintSettingCancel_Click();

  private:
    void createLabelFrame();
    void createEnvelopeFrame();
    void createReturnAddressFrame();
    QLineEdit* sizeBox(const QString& name, const QString& caption, int left, int top,
                       QWidget* frame);
    QLineEdit* lineBox(const QString& name, const QString& caption, int top, QWidget* frame);
    bool sizesAreUsable();
    void close();

    Context& context_;
};
