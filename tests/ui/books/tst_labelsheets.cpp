#include "AddressFixture.h"

#include "report/LabelTemplates.h"
#include "report/ReportLayout.h"
#include "report/ReportRenderer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSettings>
#include <QSpinBox>

using namespace AddressTest;

namespace {

const QStringList Work = {"Work", "Bob Jones", "2 Side Rd", "Chicago", "IL", "USA", "60601", ""};
const QStringList Abroad = {"Abroad", "Cleo Dupont", "3 Rue Haute", "Lyon",
                            "ARA",    "France",      "69001",       ""};
const QString Avery5160 = QStringLiteral("Avery 5160 — Address Labels, 2 5/8 × 1 in, 30 per sheet");
const QString NotInstalled =
    QStringLiteral("One label per page: glabels-data is not installed, so no label sheets");

void openPrintFeatures(Form4& form) {
    Ui::click(form, "Command6");
    Ui::click(form, "cmdPrintControl");
}

// Types over the spin box's number, as the user does.
void typeFirstLabel(Form4& form, const QString& number) {
    auto* spin = Ui::find<QSpinBox>(form, "spnFirstLabel");
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, number);
}

QString storedSheet(const TestApp& test) {
    return QSettings(test.app.settingsFilePath(), QSettings::IniFormat)
        .value("LabelSheet", "(none)")
        .toString();
}

} // namespace

// "Print all addresses to labels" onto sheets of a label product chosen in Print Features.
class TestLabelSheets : public QObject {
    Q_OBJECT

  private slots:
    // The installed products, after one label per page, the way they were before; with one label
    // per page there is no first label to choose.
    void choiceOfProducts() {
        TestApp test;
        Book book(test);
        openPrintFeatures(book.form);
        const QStringList entries = Ui::entries(book.form, "cboLabelSheet");
        const LabelTemplates installed = LabelTemplates::read(LabelTemplates::installedFolder());
        QCOMPARE(entries.size(), installed.all().size() + 1);
        QCOMPARE(entries.first(), QStringLiteral("One label per page"));
        QVERIFY(entries.contains(Avery5160));
        QCOMPARE(Ui::find<QComboBox>(book.form, "cboLabelSheet")->currentIndex(), 0);
        auto* first = Ui::find<QSpinBox>(book.form, "spnFirstLabel");
        QVERIFY(!first->isEnabled());
        QCOMPARE(first->maximum(), 1);

        Ui::choose(book.form, "cboLabelSheet", Avery5160);
        QVERIFY(first->isEnabled());
        QCOMPARE(first->maximum(), 30);
    }

    // The choice is a setting: Save writes it to cofferly.ini, Cancel does not, and a later start
    // shows it again. The first free label is not stored.
    void choiceIsStoredOnSave_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Save") << "cmdPrintSettingSave"
                              << "Avery 5160";
        QTest::newRow("Cancel") << "cmdPrintSettingCancel"
                                << "(none)";
    }
    void choiceIsStoredOnSave() {
        QFETCH(QString, button);
        QFETCH(QString, stored);
        TestApp test;
        {
            Book book(test);
            openPrintFeatures(book.form);
            Ui::choose(book.form, "cboLabelSheet", Avery5160);
            typeFirstLabel(book.form, "7");
            Ui::click(book.form, qPrintable(button));
            QCOMPARE(test.messages.texts(), QStringList{});
            QCOMPARE(storedSheet(test), stored);
            openPrintFeatures(book.form);
            QCOMPARE(Ui::find<QComboBox>(book.form, "cboLabelSheet")->currentText(),
                     button == u"cmdPrintSettingSave" ? Avery5160 : QString("One label per page"));
            QCOMPARE(Ui::find<QSpinBox>(book.form, "spnFirstLabel")->value(),
                     button == u"cmdPrintSettingSave" ? 7 : 1);
        }
        TestApp again;
        again.app.settings = Settings::load(test.app.settingsFilePath());
        Book book(again);
        openPrintFeatures(book.form);
        QCOMPARE(Ui::find<QComboBox>(book.form, "cboLabelSheet")->currentIndex() > 0,
                 button == u"cmdPrintSettingSave");
        QCOMPARE(Ui::find<QSpinBox>(book.form, "spnFirstLabel")->value(), 1);
    }

    // Every address, in the order they were added, from the first free label on, on the sheet's
    // own paper; a single label afterwards is as designed.
    void everyAddressOnTheChosenSheet() {
        TestApp test;
        Book book(test);
        book.add(Home);
        book.add(Work);
        book.add(Abroad);
        openPrintFeatures(book.form);
        Ui::click(book.form, "chkPrintAllLabels");
        Ui::choose(book.form, "cboLabelSheet", Avery5160);
        typeFirstLabel(book.form, "29");
        Ui::click(book.form, "cmdPrintSettingSave");
        Ui::click(book.form, "Command4");
        Ui::click(book.form, "cmdPrintLabels");

        QCOMPARE(test.messages.texts(), QStringList{});
        QCOMPARE(test.previews->shown.size(), 1);
        const ReportLayout& sheet = test.previews->shown.first();
        QCOMPARE(sheet.title(), QStringLiteral("Address Label"));
        QCOMPARE(sheet.pageSize()->id(), QPageSize::Letter);
        QVERIFY(sheet.labelGrid());
        const QList<ReportPage> pages =
            ReportRenderer::paginate(sheet, test.previews->printerPage());
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[0].find("txtLabelName")->text, QStringLiteral("Ann Smith"));
        QCOMPARE(pages[0].find("txtLabelName")->label, 29);
        QCOMPARE(pages[0].fields[3].text, QStringLiteral("Bob Jones"));
        QCOMPARE(pages[0].fields[3].label, 30);
        QCOMPARE(pages[1].find("txtLabelName")->text, QStringLiteral("Cleo Dupont"));
        QCOMPARE(pages[1].find("txtLabelName")->label, 1);

        openPrintFeatures(book.form);
        Ui::click(book.form, "chkPrintAllLabels");
        Ui::click(book.form, "cmdPrintSettingCancel");
        Ui::click(book.form, "Command4");
        book.view(1);
        Ui::click(book.form, "cmdPrintLabels");
        QCOMPARE(test.previews->shown.size(), 2);
        QVERIFY(!test.previews->shown.last().labelGrid());
        QVERIFY(!test.previews->shown.last().dataSource());
    }

    // Without the label templates the choice says so and labels print one per page, also when a
    // sheet was chosen while they were there.
    void withoutTheTemplatesOneLabelPerPage() {
        TestApp test;
        test.app.settings.labelTemplates = test.folder() + QStringLiteral("/not-installed");
        test.app.settings.labelSheet = QStringLiteral("Avery 5160");
        Book book(test);
        book.add(Home);
        book.add(Work);
        openPrintFeatures(book.form);
        QCOMPARE(Ui::entries(book.form, "cboLabelSheet"), QStringList{NotInstalled});
        QVERIFY(!Ui::find<QSpinBox>(book.form, "spnFirstLabel")->isEnabled());
        Ui::click(book.form, "chkPrintAllLabels");
        Ui::click(book.form, "cmdPrintSettingCancel");
        Ui::click(book.form, "Command4");
        Ui::click(book.form, "cmdPrintLabels");

        QCOMPARE(test.messages.texts(), QStringList{});
        QCOMPARE(test.previews->shown.size(), 1);
        const ReportLayout& labels = test.previews->shown.first();
        QVERIFY(!labels.labelGrid());
        QCOMPARE(labels.dataSource()->size(), 2);
        QCOMPARE(ReportRenderer::paginate(labels, test.previews->printerPage()).size(), 2);
    }

    // A settings file that cannot be written is said; the panel stays open with the choice.
    void unwritableSettingsAreSaid() {
        TestApp test;
        // Beneath a file, where no folder can be made: root may write anywhere else.
        test.app.settingsFile = test.dataFilePath() + QStringLiteral("/cofferly.ini");
        Book book(test);
        openPrintFeatures(book.form);
        Ui::choose(book.form, "cboLabelSheet", Avery5160);
        Ui::click(book.form, "cmdPrintSettingSave");
        QCOMPARE(test.messages.texts(),
                 QStringList{QStringLiteral("The label sheet could not be stored.\n\nThe settings "
                                            "file %1 could not be written.")
                                 .arg(test.app.settingsFile)});
        QVERIFY(Ui::shown(book.form, "frameManageSub1"));
        QCOMPARE(Ui::find<QComboBox>(book.form, "cboLabelSheet")->currentText(), Avery5160);
    }
};

QTEST_MAIN(TestLabelSheets)
#include "tst_labelsheets.moc"
