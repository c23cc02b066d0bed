#pragma once

#include "report/PrintSizes.h"

#include <QGroupBox>
#include <optional>

class Context;
class DbError;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Print Features": the label margins, the envelope size and the return address, as stored in
// the data file; the option to put every address on labels and the first free label of a used
// sheet (kept until the program ends); and the label product whose sheets they fill, stored as a
// setting.
class PrintFeaturesPanel : public QGroupBox {
    Q_OBJECT
  public:
    PrintFeaturesPanel(Context& context, QWidget* parent);

    QGroupBox* frameAddressLabels;
    QLineEdit* txtAddLabelWidth;
    QLineEdit* txtAddLabelHeight;
    QCheckBox* chkPrintAllLabels;
    QComboBox* cboLabelSheet;
    QSpinBox* spnFirstLabel;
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
    void cboLabelSheet_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void createLabelFrame();
    void createSheetChoice(int top);
    void createEnvelopeFrame();
    void createReturnAddressFrame();
    QLineEdit* sizeBox(const QString& name, const QString& caption, int left, int top,
                       QWidget* frame);
    QLineEdit* lineBox(const QString& name, const QString& caption, int top, QWidget* frame);
    std::optional<PrintSizes> usableSizes();
    bool storeLabelSheet();
    void warnOfLinesWithoutRoom(const PrintSizes& sizes);
    void showStoredSheet();
    void close();

    Context& context_;
};
