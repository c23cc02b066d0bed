#pragma once

#include "cipher/PasswordGenerator.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Proposes a new password: its length, the classes of characters, whether to leave out
// look-alike characters, and its strength. Every change, and "New proposal", draws a fresh one.
// Accepting hands the proposal to the caller; nothing is saved here.
class PasswordGeneratorDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PasswordGeneratorDialog(QWidget* parent);

    // Opens the dialog over the parent's window; accepting hands the proposal to use, with the
    // bits of its draw.
    using Use = std::function<void(const QString& proposal, double bits)>;
    static void offer(QWidget* parent, const Use& use);

    QString proposal() const;
    // The strength of a password drawn uniformly under the chosen options.
    double proposalBits() const;

    QSpinBox* spnLength;
    QCheckBox* chkUpper;
    QCheckBox* chkLower;
    QCheckBox* chkDigits;
    QCheckBox* chkSymbols;
    QCheckBox* chkExcludeLookAlike;
    QLineEdit* txtProposal;
    QLabel* lblStrength;
    QPushButton* cmdNewProposal;
    QPushButton* cmdUse;

  public slots:
    void propose();

  private:
    PasswordGenerator::Options options() const;
};
