/*
 * Checks the Print Features panel from typing to storage: boxes are filled on the real form, Save
 * or Cancel is pressed, and the messages, the panel and the data file are compared with what is
 * expected. openPanel, fill and texts reach the form by object names, while stored reads the two
 * tables over a connection of its own, so a value that merely stays in the form does not pass for
 * a saved one. The lists of boxes, columns and supplied sizes run in parallel, and an index must
 * mean the same setting in each of them.
 */
#include "support/TestApp.h"
#include "support/Ui.h"

#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"
#include "ui/manage/ManageSection.h"
#include "ui/manage/PrintFeaturesPanel.h"
#include "ui/window/Form4.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// The first two boxes take the left and top margin in spite of their names, as the messages in
// unusableSizesAreRefused_data show. The other two take the envelope's width and height.
const QStringList SizeBoxes = {"txtAddLabelWidth", "txtAddLabelHeight", "txtAddEnvelopeWidth",
                               "txtAddEnvelopeHeight"};
// Name, street and city, in the order of LineColumns.
const QStringList LineBoxes = {"Text4", "Text5", "Text6"};
// Same order as SizeBoxes and Supplied. stored() reads the sizes in this order, so moving a column
// here would compare it with another box's value.
const QStringList SizeColumns = {"z_add_label_width", "z_add_label_height", "z_add_envel_width",
                                 "z_add_envel_height"};
const QStringList LineColumns = {"z_my_name", "z_street_apt", "z_city_state"};
// The supplied row of tblPrintSizes.
const QList<double> Supplied = {0.5, 0.5, 9.5, 4.125};

// What the data file holds at one moment. Both lists stay empty if their table has no row, so a
// missing row differs from a row of empty values.
struct Stored {
    QList<double> sizes;
    // Counted so that a save which adds a second address row instead of changing the first is
    // noticed.
    int addressRows = 0;
    QVariantList lines; // Null as an invalid QVariant
    bool onEnvelopes = false;
};

// Opens the file anew on each call, so it sees what has been written there and not what the form
// still has in memory.
Stored stored(TestApp& test) {
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    Stored s;
    Recordset sizes(db, QStringLiteral("SELECT * FROM tblPrintSizes"));
    for (const QString& column : SizeColumns) {
        // With no row nothing is appended, and a comparison with four expected sizes then fails on
        // the length.
        if (!sizes.eof())
            s.sizes << sizes.number(column);
    }
    Recordset mine(db, QStringLiteral("SELECT * FROM tblMyAddress"));
    s.addressRows = int(mine.recordCount());
    if (!mine.eof()) {
        // The values are kept as variants, so that a NULL column does not pass for an empty text.
        for (const QString& column : LineColumns)
            s.lines << mine.value(column);
        s.onEnvelopes = mine.yesNo("z_show_return_YN");
    }
    return s;
}

// Gives the texts in the order of the names passed in, so the expected list must be in that order
// too.
QStringList texts(const Form4& form, const QStringList& boxes) {
    QStringList result;
    for (const QString& box : boxes)
        result << Ui::find<QLineEdit>(form, qPrintable(box))->text();
    return result;
}

// Needs at least as many values as boxes. An empty value empties its box, which the tests use for
// a size that is to keep its stored value.
void fill(Form4& form, const QStringList& boxes, const QStringList& values) {
    for (qsizetype i = 0; i < boxes.size(); ++i)
        Ui::type(form, qPrintable(boxes[i]), values[i]);
}

// Logs in, enters the Manage section and opens the panel. Rows that the panel is to show are
// inserted before this call.
Form4& openPanel(TestApp& test) {
    Form4& form = test.startLoggedIn();
    Ui::click(form, "Command6");
    Ui::click(form, "cmdPrintControl");
    return form;
}

} // namespace

// The Print Features panel: what it shows, what Save stores, and what it refuses.
class TestPrintFeatures : public QObject {
    Q_OBJECT

  private slots:
    void openShowsTheStoredSettings() {
        TestApp test;
        // One NULL and one empty line: the panel must show both as an empty box.
        test.execute("INSERT INTO tblMyAddress (z_my_name, z_street_apt, z_city_state, "
                     "z_show_return_YN) VALUES ('Ann Smith', NULL, '', 1)");
        Form4& form = openPanel(test);
        QVERIFY(Ui::shown(form, "frameManageSub1"));
        QVERIFY(!Ui::shown(form, "cmdPrintControl"));
        QVERIFY(!Ui::shown(form, "cmdProfile"));
        QCOMPARE(form.focusWidget(), Ui::find(form, "txtAddLabelWidth"));
        // Sizes are shown without padding zeros, so 0.5 does not become "0.500" beside 4.125.
        QCOMPARE(texts(form, SizeBoxes), (QStringList{"0.5", "0.5", "9.5", "4.125"}));
        QCOMPARE(texts(form, LineBoxes), (QStringList{"Ann Smith", "", ""}));
        QVERIFY(Ui::find<QCheckBox>(form, "chkIncludeReturnAddress")->isChecked());
        // No column feeds this box, and it starts unticked in a newly started program.
        QVERIFY(!Ui::find<QCheckBox>(form, "chkPrintAllLabels")->isChecked());
        QCOMPARE(Ui::find<QCheckBox>(form, "chkIncludeReturnAddress")->text(),
                 "Include my return address on upper-left hand corner");
    }

    // Each row: the texts typed into the four size boxes and the three return-address boxes,
    // the tick, and whether a return address was saved before; then what the data file holds.
    void saveRules_data() {
        // The first four columns are the input and the last two the expected content of the file.
        // The tick is both, as it must be stored the way it was set.
        QTest::addColumn<QStringList>("sizes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("savedBefore");
        QTest::addColumn<QList<double>>("storedSizes");
        QTest::addColumn<QVariantList>("storedLines");

        QTest::newRow("new sizes, fractions kept")
            << QStringList{"0.25", "0.75", "10", "4.125"} << QStringList{"", "", ""} << false
            << false << QList<double>{0.25, 0.75, 10, 4.125} << QVariantList{"", "", ""};
        // Over the supplied 0.5, 0.5, 9.5 and 4.125 the typed "", "1", "", "" gives 0.5, 1, 9.5
        // and 4.125.
        QTest::newRow("an emptied size keeps its stored value")
            << QStringList{"", "1", "", ""} << QStringList{"", "", ""} << true << false
            << QList<double>{0.5, 1, 9.5, 4.125} << QVariantList{"", "", ""};
        // The lines left empty are stored as empty texts and not as NULL, even when the row is
        // new.
        QTest::newRow("first save with only the name")
            << QStringList{"0.5", "0.5", "9.5", "4.125"} << QStringList{"Ann Smith", "", ""} << true
            << false << Supplied << QVariantList{"Ann Smith", "", ""};
        // Here an address exists already, and the emptied street must replace "Old St". An empty
        // line is thus stored, unlike an empty size.
        QTest::newRow("an emptied line is cleared")
            << QStringList{"0.5", "0.5", "9.5", "4.125"}
            << QStringList{"Ann Smith", "", "Springfield, IL 62701"} << false << true << Supplied
            << QVariantList{"Ann Smith", "", "Springfield, IL 62701"};
        // Zero is a valid margin, whereas an envelope width of zero is refused further down.
        QTest::newRow("margins of zero")
            << QStringList{"0", "0", "9.5", "4.125"} << QStringList{"A", "B", "C"} << true << true
            << QList<double>{0, 0, 9.5, 4.125} << QVariantList{"A", "B", "C"};
    }
    void saveRules() {
        QFETCH(QStringList, sizes);
        QFETCH(QStringList, lines);
        QFETCH(bool, tick);
        QFETCH(bool, savedBefore);
        QFETCH(QList<double>, storedSizes);
        QFETCH(QVariantList, storedLines);

        TestApp test;
        // The old row has its tick off and all lines filled, so that a field the save leaves alone
        // would show up in the comparison.
        if (savedBefore)
            test.execute("INSERT INTO tblMyAddress (z_my_name, z_street_apt, z_city_state, "
                         "z_country_zip, z_show_return_YN) VALUES ('Old', 'Old St', 'Old City', "
                         "'12345', 0)");
        Form4& form = openPanel(test);
        fill(form, SizeBoxes, sizes);
        fill(form, LineBoxes, lines);
        // Sets the state outright. A click would toggle it, and the result would depend on what
        // was stored before.
        Ui::find<QCheckBox>(form, "chkIncludeReturnAddress")->setChecked(tick);
        Ui::click(form, "cmdPrintSettingSave");

        // A save that succeeds without a warning shows no message.
        QCOMPARE(test.messages.texts(), QStringList{});
        const Stored after = stored(test);
        QCOMPARE(after.sizes, storedSizes);
        // One row in both cases: the first save adds it and later saves change it.
        QCOMPARE(after.addressRows, 1);
        QCOMPARE(after.lines, storedLines);
        QCOMPARE(after.onEnvelopes, tick);
        // Saved: the panel closes, the lists are read again and the panel shows what is stored.
        QVERIFY(!Ui::shown(form, "frameManageSub1"));
        QVERIFY(Ui::shown(form, "cmdPrintControl"));
        // Opens the panel again, to prove that it shows the saved values.
        Ui::click(form, "cmdPrintControl");
        QCOMPARE(Ui::find<QCheckBox>(form, "chkIncludeReturnAddress")->isChecked(), tick);
        QCOMPARE(texts(form, LineBoxes),
                 (QStringList{storedLines[0].toString(), storedLines[1].toString(),
                              storedLines[2].toString()}));
    }

    // Sizes that leave a label's or an envelope's lines no room at all are stored as typed, and
    // the user is told which lines no label or envelope could print, and why.
    void saveWarnsOfLinesWithoutRoom_data() {
        // There are 1440 twips to an inch. Without a return address the city line starts at 330 +
        // 425 + 2 * 285 = 1325 twips, or 0.92 inches, and 6 pt (120 twips) more passes 1440. With
        // one, the block starts at 861 + 425 = 1286 twips, so the street line is at 1571 (1.09
        // inches) and the city line at 1856 (1.29 inches).
        QTest::addColumn<QStringList>("sizes");
        QTest::addColumn<bool>("returnAddress");
        QTest::addColumn<QStringList>("lines");

        // Every line has room at these sizes, so the empty list stands for no message at all.
        QTest::newRow("the supplied sizes")
            << QStringList{"", "", "", ""} << false << QStringList{};
        // The text starts 0.10 inches inside the margin, so a margin of 9.00 puts it at 9.10. The
        // three label lines share this ending, since the left edge is the same for them.
        const QString pastRight = ": it would start 9.10 inches from the paper's left edge (left "
                                  "margin 9.00 inches), beyond its right edge at 8.50 inches.";
        QTest::newRow("left margin past Letter paper")
            << QStringList{"9", "", "", ""} << false
            << QStringList{"The label's name line" + pastRight,
                           "The label's street line" + pastRight,
                           "The label's city line" + pastRight};
        // The recipient's lines start 330 + 425 twips down, 285 apart.
        QTest::newRow("envelope an inch square")
            << QStringList{"", "", "1", "1"} << false
            << QStringList{"The envelope's city line: even at 6 pt it would run past the "
                           "envelope's bottom edge at 1.00 inches, as it starts 0.92 inches below "
                           "the top edge."};
        // With the return address the header holds three lines (861 twips): the block is lower.
        QTest::newRow("envelope an inch square, return address on")
            << QStringList{"", "", "1", "1"} << true
            << QStringList{"The envelope's street line: it would start 1.09 inches below the "
                           "envelope's top edge, beyond its bottom edge at 1.00 inches.",
                           "The envelope's city line: it would start 1.29 inches below the "
                           "envelope's top edge, beyond its bottom edge at 1.00 inches."};
    }
    void saveWarnsOfLinesWithoutRoom() {
        QFETCH(QStringList, sizes);
        QFETCH(bool, returnAddress);
        QFETCH(QStringList, lines);
        TestApp test;
        Form4& form = openPanel(test);
        fill(form, SizeBoxes, sizes);
        // The box starts unticked because no address is stored, so one click ticks it.
        if (returnAddress)
            Ui::click(form, "chkIncludeReturnAddress");
        Ui::click(form, "cmdPrintSettingSave");

        QCOMPARE(test.messages.texts(),
                 lines.isEmpty()
                     ? QStringList{}
                     : QStringList{QStringLiteral("The sizes are saved. They leave no room for "
                                                  "these lines, so no label or envelope with them "
                                                  "can be printed:\n\n%1\n\nChange the sizes "
                                                  "under Print Controls to print them.")
                                       .arg(lines.join('\n'))});
        // The warning does not hold back the save. Boxes left empty keep the supplied size: "9"
        // and three empty ones give 9, 0.5, 9.5 and 4.125.
        QList<double> expected = Supplied;
        for (int i = 0; i < 4; ++i)
            if (!sizes[i].isEmpty())
                expected[i] = sizes[i].toDouble();
        QCOMPARE(stored(test).sizes, expected);
        QVERIFY(!Ui::shown(form, "frameManageSub1"));
    }

    // A size the printing cannot use is refused naming its box; nothing is written and the
    // panel keeps everything typed.
    void unusableSizesAreRefused_data() {
        // The number is an index into SizeBoxes, and the message must name the setting of that
        // box.
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << 0 << "abc"
                                 << "Left Margin (Inches) must be a number.";
        // The decimal sign is a point, so a comma makes the text no number.
        QTest::newRow("comma") << 1 << "0,5"
                               << "Top Margin (Inches) must be a number.";
        QTest::newRow("negative") << 0 << "-1"
                                  << "Left Margin (Inches) must not be negative.";
        QTest::newRow("zero envelope") << 2 << "0"
                                       << "Envelope Width (Inches) must be at least 1 inch.";
        // "1e9" does count as a number, so it is the upper limit that refuses it and not the test
        // for a number.
        QTest::newRow("absurd") << 3 << "1e9"
                                << "Envelope Height (Inches) must be at most 24 inches.";
    }
    void unusableSizesAreRefused() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestApp test;
        Form4& form = openPanel(test);
        Ui::type(form, qPrintable(SizeBoxes[box]), typed);
        // Types a valid name as well, so that the check for no address row proves that the refusal
        // stops the whole save and not just the sizes.
        Ui::type(form, "Text4", QStringLiteral("Ann Smith"));
        Ui::click(form, "cmdPrintSettingSave");

        QCOMPARE(test.messages.texts(), QStringList{message});
        QCOMPARE(stored(test).sizes, Supplied);
        QCOMPARE(stored(test).addressRows, 0);
        QVERIFY(Ui::shown(form, "frameManageSub1"));
        QCOMPARE(Ui::find<QLineEdit>(form, qPrintable(SizeBoxes[box]))->text(), typed);
        QCOMPARE(Ui::find<QLineEdit>(form, "Text4")->text(), QStringLiteral("Ann Smith"));
        // The cursor is put into the refused box, ready for the correction.
        QCOMPARE(form.focusWidget(), Ui::find(form, qPrintable(SizeBoxes[box])));
    }

    // Cancel writes nothing, and the panel opens again on the stored values, so a later Save
    // cannot commit what was cancelled.
    void cancelShowsTheStoredValuesAgain() {
        TestApp test;
        Form4& form = openPanel(test);
        // Sizes that Save would accept, so it is Cancel alone that keeps them out of the file.
        fill(form, SizeBoxes, {"1", "1", "11", "5"});
        Ui::type(form, "Text4", QStringLiteral("Cancelled"));
        Ui::click(form, "cmdPrintSettingCancel");
        QVERIFY(!Ui::shown(form, "frameManageSub1"));
        QVERIFY(Ui::shown(form, "cmdPrintControl"));
        QVERIFY(Ui::shown(form, "cmdProfile"));

        Ui::click(form, "cmdPrintControl");
        QCOMPARE(texts(form, SizeBoxes), (QStringList{"0.5", "0.5", "9.5", "4.125"}));
        // Saves without typing anything. Values left over from the cancelled round would be
        // written now.
        Ui::click(form, "cmdPrintSettingSave");
        QCOMPARE(stored(test).sizes, Supplied);
        // Even this save adds an address row, made of three empty lines.
        QCOMPARE(stored(test).lines, (QVariantList{"", "", ""}));
    }

    // The option for all labels is not stored: it keeps its state while the program runs.
    void printAllLabelsLivesUntilTheEnd() {
        TestApp test;
        Form4& form = openPanel(test);
        Ui::click(form, "chkPrintAllLabels");
        // Save closes the panel, so the next click opens it again before the box is read.
        Ui::click(form, "cmdPrintSettingSave");
        Ui::click(form, "cmdPrintControl");
        QVERIFY(Ui::find<QCheckBox>(form, "chkPrintAllLabels")->isChecked());
        // The lock must not reset the option either. A box can be read while it is hidden.
        form.Timer4_Timer();
        QVERIFY(Ui::find<QCheckBox>(form, "chkPrintAllLabels")->isChecked());
    }

    // A failure of the data file is reported with its number, description and source; the
    // panel stays open with what was typed.
    void failedSaveReportsTheError() {
        TestApp test;
        Form4& form = openPanel(test);
        // Removes the sizes row after the panel has read it, which makes the coming save fail.
        test.execute("DELETE FROM tblPrintSizes");
        Ui::type(form, "Text4", QStringLiteral("Ann Smith"));
        Ui::click(form, "cmdPrintSettingSave");

        QCOMPARE(test.messages.messages().size(), 1);
        const auto& shown = test.messages.messages().first();
        QCOMPARE(shown.title, QStringLiteral("Error!"));
        QVERIFY2(shown.text.startsWith("An Error Occurred : "), qPrintable(shown.text));
        QVERIFY2(shown.text.endsWith(", \nCofferly2.2"), qPrintable(shown.text));
        // Two line breaks make three lines, so the description in the middle must not bring a
        // break of its own.
        QCOMPARE(shown.text.count(u'\n'), 2);
        QVERIFY(Ui::shown(form, "frameManageSub1"));
        QCOMPARE(Ui::find<QLineEdit>(form, "Text4")->text(), QStringLiteral("Ann Smith"));
        // The name was valid, yet it must not be stored when the sizes fail: the save is done
        // whole or not at all.
        QCOMPARE(stored(test).addressRows, 0);
    }
};

QTEST_MAIN(TestPrintFeatures)
#include "tst_printfeatures.moc"
