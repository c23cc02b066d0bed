/*
 * Draws password proposals and shows each in a read-only box with its strength, until the user
 * accepts one or cancels. The controls hold all the state: propose() reads the options from them,
 * writes the password into the text box and judges it, and the accessors read the same controls
 * again. A change of any option draws anew, which keeps the password shown and the options in
 * step. offer() runs this as a dialog that deletes itself when closed.
 */
#include "ui/widgets/PasswordGeneratorDialog.h"

#include "data/health/PasswordStrength.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QCheckBox* classBox(const QString& name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

} // namespace

PasswordGeneratorDialog::PasswordGeneratorDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PasswordGeneratorDialog"));
    setWindowTitle(QStringLiteral("New password"));

    spnLength = new QSpinBox(this);
    spnLength->setObjectName(QStringLiteral("spnLength"));
    // The range comes before the value, because a spin box forces a value into the range it has at
    // that moment.
    spnLength->setRange(PasswordGenerator::MinLength, PasswordGenerator::MaxLength);
    spnLength->setValue(PasswordGenerator::Options{}.length);
    chkUpper = classBox(QStringLiteral("chkUpper"), QStringLiteral("Capital letters A-Z"), this);
    chkLower = classBox(QStringLiteral("chkLower"), QStringLiteral("Small letters a-z"), this);
    chkDigits = classBox(QStringLiteral("chkDigits"), QStringLiteral("Digits 0-9"), this);
    chkSymbols = classBox(QStringLiteral("chkSymbols"), QStringLiteral("Symbols !#$%..."), this);
    chkExcludeLookAlike = classBox(QStringLiteral("chkExcludeLookAlike"),
                                   QStringLiteral("Leave out look-alikes (I l 1 O 0 ...)"), this);
    // classBox() ticks every box it makes; this one narrows the choice instead of adding a class,
    // so it starts unticked.
    chkExcludeLookAlike->setChecked(false);

    txtProposal = new QLineEdit(this);
    txtProposal->setObjectName(QStringLiteral("txtProposal"));
    txtProposal->setReadOnly(true);
    txtProposal->setFont(QFont(QStringLiteral("Courier New"), 11));
    lblStrength = new QLabel(this);
    lblStrength->setObjectName(QStringLiteral("lblStrength"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Length:"), spnLength);
    for (QCheckBox* box : {chkUpper, chkLower, chkDigits, chkSymbols, chkExcludeLookAlike})
        form->addRow(box);
    form->addRow(QStringLiteral("Password:"), txtProposal);
    form->addRow(QStringLiteral("Strength:"), lblStrength);

    auto* buttons = new QDialogButtonBox(this);
    // The action role neither accepts nor rejects, so the dialog stays open while the user draws
    // one proposal after another.
    cmdNewProposal =
        buttons->addButton(QStringLiteral("&New proposal"), QDialogButtonBox::ActionRole);
    cmdNewProposal->setObjectName(QStringLiteral("cmdNewProposal"));
    cmdUse = buttons->addButton(QStringLiteral("&Use this password"), QDialogButtonBox::AcceptRole);
    cmdUse->setObjectName(QStringLiteral("cmdUse"));
    cmdUse->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only after the starting values are set and all controls exist: propose() uses the
    // labels and buttons too, and a signal from a half-built dialog would reach pointers not yet
    // set.
    connect(cmdNewProposal, &QPushButton::clicked, this, &PasswordGeneratorDialog::propose);
    connect(spnLength, &QSpinBox::valueChanged, this, &PasswordGeneratorDialog::propose);
    for (QCheckBox* box : {chkUpper, chkLower, chkDigits, chkSymbols, chkExcludeLookAlike})
        connect(box, &QCheckBox::toggled, this, &PasswordGeneratorDialog::propose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Nothing has signalled a change yet, so the first proposal is drawn by hand.
    propose();
}

// Returns at once, with the dialog still open; the answer comes later through the callback, which
// is why the lambda holds its own copy of it. The parent is the connection's context, so it must
// not be null, and no call is made once it is gone. Cancelling closes the dialog without calling
// back.
void PasswordGeneratorDialog::offer(QWidget* parent, const Use& use) {
    auto* dialog = new PasswordGeneratorDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, parent,
            [dialog, use] { use(dialog->proposal(), dialog->proposalBits()); });
    dialog->open();
}

PasswordGenerator::Options PasswordGeneratorDialog::options() const {
    PasswordGenerator::Options options;
    options.length = spnLength->value();
    options.upper = chkUpper->isChecked();
    options.lower = chkLower->isChecked();
    options.digits = chkDigits->isChecked();
    options.symbols = chkSymbols->isChecked();
    options.excludeLookAlike = chkExcludeLookAlike->isChecked();
    return options;
}

QString PasswordGeneratorDialog::proposal() const {
    return txtProposal->text();
}

// Worked out afresh from the controls rather than stored with the password, so it fits the
// proposal only as long as every option change leads to propose().
double PasswordGeneratorDialog::proposalBits() const {
    return PasswordGenerator::entropyBits(options());
}

// With no class chosen there is nothing to propose, and nothing to accept. The word is the one
// the strength line beside the password box will show for the proposal.
void PasswordGeneratorDialog::propose() {
    // The text box is the only place the proposal is kept, so it is filled before proposal() is
    // asked below.
    txtProposal->setText(PasswordGenerator::generate(options()));
    const double bits = proposalBits();
    // Only the number shown is rounded: 71.6 bits reads as 72, while the word is chosen from 71.6.
    lblStrength->setText(proposal().isEmpty()
                             ? QStringLiteral("Choose at least one kind of character.")
                             : QStringLiteral("%1 bits (%2)")
                                   .arg(qRound(bits))
                                   .arg(PasswordStrength::ofGenerated(proposal(), bits).word()));
    cmdUse->setEnabled(!proposal().isEmpty());
}
