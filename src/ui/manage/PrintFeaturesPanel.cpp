#include "ui/manage/PrintFeaturesPanel.h"

#include "data/books/PrintSettingsStore.h"
#include "data/db/DbError.h"
#include "report/PrintRoom.h"
#include "report/PrintSizes.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/PreviewPresenter.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Context.h"
#include "ui/window/KeyActions.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>

namespace {

// Two frames side by side over the envelope frame, which spans the panel: its check box has the
// longest caption.
constexpr int CaptionWidth = 2400;
constexpr int BoxWidth = 1200;
constexpr int RowHeight = 315;
constexpr int RowStep = 360;
constexpr int TopFrameHeight = 2220;
// The label products' captions are long: the list that opens shows them whole.
constexpr int SheetListWidth = 6600;
constexpr int SheetListRows = 20;

const QString OneLabelPerPage = QStringLiteral("One label per page");
const QString NotInstalled =
    QStringLiteral("One label per page: glabels-data is not installed, so no label sheets");

// A frame or check box with its caption, named and placed.
template <typename Control>
Control* captioned(const QString& name, const QString& caption, const QRect& geometry,
                   QWidget* parent) {
    auto* control = new Control(caption, parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

} // namespace

PrintFeaturesPanel::PrintFeaturesPanel(Context& context, QWidget* parent)
    : QGroupBox(QStringLiteral("Print Features"), parent), context_(context) {
    setObjectName(QStringLiteral("frameManageSub1"));
    setGeometry(Twips::rect(0, 0, 8430, 4335));
    setVisible(false);
    setEnabled(false);
    setAutoFillBackground(true); // it covers the section's two large buttons

    // Made in reading order, which Tab follows: the two upper frames, then the envelope frame
    // below them, then the buttons.
    createLabelFrame();
    createReturnAddressFrame();
    createEnvelopeFrame();
    cmdPrintSettingCancel =
        Controls::button(QStringLiteral("cmdPrintSettingCancel"), QStringLiteral("Cancel"),
                         Twips::rect(4920, 3840, 1620, 390), this);
    cmdPrintSettingSave =
        Controls::button(QStringLiteral("cmdPrintSettingSave"), QStringLiteral("Save"),
                         Twips::rect(6690, 3840, 1620, 390), this);
    connect(cmdPrintSettingCancel, &QPushButton::clicked, this,
            &PrintFeaturesPanel::cmdPrintSettingCancel_Click);
    connect(cmdPrintSettingSave, &QPushButton::clicked, this,
            &PrintFeaturesPanel::cmdPrintSettingSave_Click);
    KeyActions::onEnter(this, cmdPrintSettingSave);
    KeyActions::onEscape(this, cmdPrintSettingCancel);
    connect(chkPrintAllLabels, &QCheckBox::toggled, this,
            [this](bool all) { context_.setPrintAllLabels(all); });
    connect(cboLabelSheet, &QComboBox::currentIndexChanged, this,
            &PrintFeaturesPanel::cboLabelSheet_Click);
    connect(spnFirstLabel, &QSpinBox::valueChanged, this,
            [this](int label) { context_.setFirstLabel(label); });
}

void PrintFeaturesPanel::createLabelFrame() {
    frameAddressLabels = captioned<QGroupBox>(QStringLiteral("frameAddressLabels"),
                                              QStringLiteral("for Printing Address Labels"),
                                              Twips::rect(120, 300, 4020, TopFrameHeight), this);
    Colors::setCaptionColor(frameAddressLabels, QColor(0, 128, 0));
    txtAddLabelWidth =
        sizeBox(QStringLiteral("txtAddLabelWidth"), QStringLiteral("Left Margin (Inches):"), 120,
                330, frameAddressLabels);
    txtAddLabelHeight =
        sizeBox(QStringLiteral("txtAddLabelHeight"), QStringLiteral("Top Margin (Inches):"), 120,
                330 + RowStep, frameAddressLabels);
    chkPrintAllLabels = captioned<QCheckBox>(
        QStringLiteral("chkPrintAllLabels"), QStringLiteral("Print all addresses to labels"),
        Twips::rect(120, 330 + 2 * RowStep, 3780, RowHeight), frameAddressLabels);
    createSheetChoice(330 + 3 * RowStep);
}

// With all addresses on labels: the product whose sheets they fill, and the first free label of
// a sheet already used.
void PrintFeaturesPanel::createSheetChoice(int top) {
    auto* sheetCaption = Controls::label(QStringLiteral("Label sheet:"),
                                         Twips::rect(120, top + 30, 1200, 255), frameAddressLabels);
    cboLabelSheet = new QComboBox(frameAddressLabels);
    cboLabelSheet->setObjectName(QStringLiteral("cboLabelSheet"));
    cboLabelSheet->setGeometry(Twips::rect(1380, top, 2520, RowHeight));
    // Well over a thousand products: a list that scrolls, wide enough for their captions.
    cboLabelSheet->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    cboLabelSheet->setMaxVisibleItems(SheetListRows);
    cboLabelSheet->view()->setMinimumWidth(Twips::size(SheetListWidth, 0).width());
    sheetCaption->setBuddy(cboLabelSheet);

    const int row = top + RowStep;
    auto* firstCaption = Controls::label(QStringLiteral("First free label:"),
                                         Twips::rect(120, row + 30, 1560, 255), frameAddressLabels);
    spnFirstLabel = new QSpinBox(frameAddressLabels);
    spnFirstLabel->setObjectName(QStringLiteral("spnFirstLabel"));
    spnFirstLabel->setGeometry(Twips::rect(1740, row, 840, RowHeight));
    spnFirstLabel->setRange(1, 1);
    firstCaption->setBuddy(spnFirstLabel);
    Controls::label(QStringLiteral("(1 = top left)"), Twips::rect(2700, row + 30, 1200, 255),
                    frameAddressLabels);
}

void PrintFeaturesPanel::createEnvelopeFrame() {
    frameAddEnvelopes =
        captioned<QGroupBox>(QStringLiteral("frameAddEnvelopes"),
                             QStringLiteral("for Printing Addressess on Envelopes:"),
                             Twips::rect(120, 2580, 8190, 1200), this);
    Colors::setCaptionColor(frameAddEnvelopes, QColor(192, 64, 0));
    txtAddEnvelopeWidth =
        sizeBox(QStringLiteral("txtAddEnvelopeWidth"), QStringLiteral("Envelope Width (Inches):"),
                120, 330, frameAddEnvelopes);
    txtAddEnvelopeHeight =
        sizeBox(QStringLiteral("txtAddEnvelopeHeight"), QStringLiteral("Envelope Height (Inches):"),
                4140, 330, frameAddEnvelopes);
    chkIncludeReturnAddress =
        captioned<QCheckBox>(QStringLiteral("chkIncludeReturnAddress"),
                             QStringLiteral("Include my return address on upper-left hand corner"),
                             Twips::rect(120, 750, 7900, RowHeight), frameAddEnvelopes);
}

void PrintFeaturesPanel::createReturnAddressFrame() {
    Frame1 = captioned<QGroupBox>(QStringLiteral("Frame1"),
                                  QStringLiteral("Return Address to be printed to envelopes"),
                                  Twips::rect(4260, 300, 4050, TopFrameHeight), this);
    Text4 = lineBox(QStringLiteral("Text4"), QStringLiteral("First and Last Name:"), 270, Frame1);
    Text5 = lineBox(QStringLiteral("Text5"), QStringLiteral("Street:"), 810, Frame1);
    Text6 = lineBox(QStringLiteral("Text6"), QStringLiteral("City, State, ZIP:"), 1350, Frame1);
}

QLineEdit* PrintFeaturesPanel::sizeBox(const QString& name, const QString& caption, int left,
                                       int top, QWidget* frame) {
    auto* label = Controls::label(caption, Twips::rect(left, top + 30, CaptionWidth, 255), frame);
    QLineEdit* box = Controls::lineEdit(
        name, Twips::rect(left + CaptionWidth + 120, top, BoxWidth, RowHeight), frame);
    label->setBuddy(box);
    return box;
}

QLineEdit* PrintFeaturesPanel::lineBox(const QString& name, const QString& caption, int top,
                                       QWidget* frame) {
    auto* label = Controls::label(caption, Twips::rect(120, top, 3810, 255), frame);
    QLineEdit* box = Controls::lineEdit(name, Twips::rect(120, top + 240, 3810, RowHeight), frame);
    label->setBuddy(box);
    return box;
}

// ---- Load ----

void PrintFeaturesPanel::load() {
    const PrintSettingsStore& store = context_.printSettings();
    const PrintSizeTexts sizes = store.sizes();
    txtAddEnvelopeHeight->setText(sizes.envelopeHeight);
    txtAddEnvelopeWidth->setText(sizes.envelopeWidth);
    txtAddLabelHeight->setText(sizes.labelTopMargin);
    txtAddLabelWidth->setText(sizes.labelLeftMargin);

    // Before the first save there is no return address; the fields show none, so that text
    // typed and cancelled never looks stored.
    const StoredReturnAddress mine = store.returnAddress().value_or(StoredReturnAddress{});
    Text4->setText(mine.name.value_or(QString()));
    Text5->setText(mine.street.value_or(QString()));
    Text6->setText(mine.cityState.value_or(QString()));
    chkIncludeReturnAddress->setChecked(mine.onEnvelopes);
    if (cboLabelSheet->count() > 0)
        showStoredSheet();
}

// ---- The label sheet ----

// The products are read from the label templates the first time the panel is shown.
void PrintFeaturesPanel::showEvent(QShowEvent* event) {
    QGroupBox::showEvent(event);
    if (cboLabelSheet->count() > 0)
        return;
    const QSignalBlocker quiet(cboLabelSheet);
    const LabelTemplates& products = context_.labelTemplates();
    cboLabelSheet->addItem(products.isInstalled() ? OneLabelPerPage : NotInstalled, QString());
    for (const LabelTemplate& product : products.all())
        cboLabelSheet->addItem(product.caption(), product.key());
    showStoredSheet();
}

void PrintFeaturesPanel::showStoredSheet() {
    const LabelTemplate* stored = context_.labelSheet();
    cboLabelSheet->setCurrentIndex(stored ? std::max(cboLabelSheet->findData(stored->key()), 0)
                                          : 0);
    cboLabelSheet_Click();
}

// The first free label is one of the chosen sheet's; one label per page has none to choose.
void PrintFeaturesPanel::cboLabelSheet_Click() {
    const LabelTemplate* product =
        context_.labelTemplates().find(cboLabelSheet->currentData().toString());
    spnFirstLabel->setRange(1, product ? product->labelsPerSheet() : 1);
    spnFirstLabel->setEnabled(product != nullptr);
    cboLabelSheet->setToolTip(cboLabelSheet->currentText()); // shown whole
}

// ---- Save and Cancel ----

// The printing steps cannot use a size that is not a number or not a real piece of paper: such
// a size is refused here, naming its box, before anything is written. An empty box keeps its
// stored size, which is checked as it will stay.
std::optional<PrintSizes> PrintFeaturesPanel::usableSizes() {
    const PrintSizeTexts stored = context_.printSettings().sizes();
    const auto inches = [](const QLineEdit* box, const QString& storedText) {
        return PrintSizeCheck::inchesFromText(box->text().isEmpty() ? storedText : box->text());
    };
    const PrintSizes sizes{inches(txtAddLabelWidth, stored.labelLeftMargin),
                           inches(txtAddLabelHeight, stored.labelTopMargin),
                           inches(txtAddEnvelopeWidth, stored.envelopeWidth),
                           inches(txtAddEnvelopeHeight, stored.envelopeHeight)};
    const auto problem = PrintSizeCheck::all(sizes);
    if (!problem)
        return sizes;
    MessageBox::show({problem->message, findChild<QLineEdit*>(problem->control)});
    return std::nullopt;
}

// The choice is a setting of the program, kept beside the data file.
bool PrintFeaturesPanel::storeLabelSheet() {
    if (cboLabelSheet->count() == 0)
        return true;
    try {
        context_.setLabelSheet(cboLabelSheet->currentData().toString());
    } catch (const std::exception& error) {
        MessageBox::show(QStringLiteral("The label sheet could not be stored.\n\n%1")
                             .arg(QString::fromUtf8(error.what())));
        return false;
    }
    return true;
}

// Sizes that put a line of a label or an envelope off its paper are stored as typed; the user is
// told which lines could not be printed, so that a slip of the keyboard is noticed now.
void PrintFeaturesPanel::warnOfLinesWithoutRoom(const PrintSizes& sizes) {
    const QStringList lines = PrintRoom::linesWithout(sizes, context_.previews().printerPage(),
                                                      chkIncludeReturnAddress->isChecked());
    if (lines.isEmpty())
        return;
    MessageBox::show(QStringLiteral("The sizes are saved. They leave no room for these lines, so "
                                    "no label or envelope with them can be printed:\n\n%1\n\n"
                                    "Change the sizes under Print Controls to print them.")
                         .arg(lines.join(QLatin1Char('\n'))));
}

QString PrintFeaturesPanel::errorReport(const DbError& error) {
    return QStringLiteral("An Error Occurred : %1, \n%2, \n%3")
        .arg(error.number())
        .arg(error.description(), MessageBox::AppTitle);
}

void PrintFeaturesPanel::cmdPrintSettingSave_Click() {
    context_.restartInactivity();
    std::optional<PrintSizes> sizes;
    try {
        sizes = usableSizes();
        if (!sizes)
            return;
        PrintSettingsStore& store = context_.printSettings();
        store.saveSizes({txtAddLabelWidth->text(), txtAddLabelHeight->text(),
                         txtAddEnvelopeWidth->text(), txtAddEnvelopeHeight->text()});
        store.saveReturnAddress(Text4->text(), Text5->text(), Text6->text(),
                                chkIncludeReturnAddress->isChecked());
    } catch (const DbError& error) {
        MessageBox::show(errorReport(error), QStringLiteral("Error!"));
        return;
    }
    if (!storeLabelSheet())
        return;
    warnOfLinesWithoutRoom(*sizes);
    close();
    context_.reloadLists();
}

void PrintFeaturesPanel::cmdPrintSettingCancel_Click() {
    context_.restartInactivity();
    close();
}

void PrintFeaturesPanel::close() {
    hide();
    setEnabled(false);
    emit closed();
}
