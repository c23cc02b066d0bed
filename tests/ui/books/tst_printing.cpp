/*
 * Checks what the address book's label and envelope buttons hand over for printing, and what they
 * say when they cannot print. In most tests test.previews collects the finished ReportLayout
 * objects, so texts, margins and positions can be read without opening a window; previewWindows
 * puts the real dialogs in its place. A test adds addresses through Book, selects one where
 * needed, may change the data file by SQL, and presses a button. It then compares the messages
 * with the layouts shown, since a refused print has to give a message and no layout.
 */
#include "AddressFixture.h"

#include "report/ReportLayout.h"
#include "ui/widgets/DialogPreviewPresenter.h"

#include <QCheckBox>
#include <QPointer>
#include <QPrintPreviewDialog>

using namespace AddressTest;

namespace {

const QString SelectFirst = QStringLiteral("Please select an address from the list.");
// The order is title, name, street, city, state, country and ZIP, with the last field left empty.
// City, state and ZIP are printed as one line, such as "Chicago, IL   60601", and the country is
// not part of it.
const QStringList Work = {"Work", "Bob Jones", "2 Side Rd", "Chicago", "IL", "USA", "60601", ""};
const QStringList Abroad = {"Abroad", "Cleo Dupont", "3 Rue Haute", "Lyon",
                            "ARA",    "France",      "69001",       ""};

QString text(const ReportLayout& report, const char* section, const char* field) {
    return report.field(QLatin1String(section), QLatin1String(field)).text;
}

// The five values are bound by position, so they have to come in the column order named here. The
// last one switches the return address on or off, and an invalid QVariant is stored as Null.
void setReturnAddress(TestApp& test, const QVariantList& row) {
    test.execute("INSERT INTO tblMyAddress (z_my_name, z_street_apt, z_city_state, z_country_zip, "
                 "z_show_return_YN) VALUES (?, ?, ?, ?, ?)",
                 row);
}

QList<QPrintPreviewDialog*> openPreviews() {
    QList<QPrintPreviewDialog*> open;
    // Previews are windows of their own and are looked up among all top-level widgets. That list
    // also includes hidden windows, hence the test for visibility.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(window);
            preview && preview->isVisible())
            open << preview;
    }
    return open;
}

} // namespace

// The address book's print buttons: what the label and the envelope show, and when they refuse.
class TestPrinting : public QObject {
    Q_OBJECT

  private slots:
    // The selected address on a label placed by the stored margins; afterwards the lists are
    // read again, so a second press asks for an address first.
    void labelOfTheSelectedAddress() {
        TestApp test;
        // Despite their names, the two columns hold the label's left and top margins in inches.
        test.execute("UPDATE tblPrintSizes SET z_add_label_width = 0.5, z_add_label_height = 0.25");
        Book book(test);
        book.add(Home);
        book.add(Work);
        book.view(0);
        Ui::click(book.form, "cmdPrintLabels");

        QCOMPARE(test.messages.texts(), QStringList{});
        QCOMPARE(test.previews->shown.size(), 1);
        const ReportLayout& label = test.previews->shown.first();
        QCOMPARE(label.title(), QStringLiteral("Address Label"));
        // Margins are in twips, 1440 to the inch: 0.5 inch gives 720 and 0.25 inch gives 360.
        QCOMPARE(label.margins().left(), 720.0);
        QCOMPARE(label.margins().top(), 360.0);
        QCOMPARE(text(label, "rptBody", "txtLabelName"), QStringLiteral("Ann Smith"));
        QCOMPARE(text(label, "rptBody", "txtLabelStreetApt"), QStringLiteral("1 Main St"));
        QCOMPARE(text(label, "rptBody", "txtLabelCityState"),
                 QStringLiteral("Springfield, IL   62701"));
        // The ZIP has already been printed on the city line, so this field stays empty.
        QCOMPARE(text(label, "rptBody", "txtLabelCountryZip"), QString());
        // A single label carries its texts in the fields themselves; only the print of all
        // addresses has rows behind it.
        QVERIFY(!label.dataSource());

        // Printing a label clears the selection and the card, unlike printing an envelope, which
        // keeps both.
        QCOMPARE(Ui::selectedRow(book.form, "List4"), -1);
        QCOMPARE(book.card(), EmptyCard);
        Ui::click(book.form, "cmdPrintLabels");
        QCOMPARE(test.messages.texts(), QStringList{SelectFirst});
        // The count is still 1, so the second press gave the message instead of a label.
        QCOMPARE(test.previews->shown.size(), 1);
    }

    // With "Print all addresses to labels" ticked, one label per address in the order they
    // were added, each decrypted under its own keys; no selection needed. Unticked again, a
    // single label is as designed.
    void labelsForEveryAddress() {
        TestApp test;
        Book book(test);
        book.add(Home);
        book.add(Work);
        book.add(Abroad);
        // The option is set the way a user would do it, and Command4 leads back to the address
        // book, where the print button is.
        Ui::click(book.form, "Command6");
        Ui::click(book.form, "cmdPrintControl");
        Ui::click(book.form, "chkPrintAllLabels");
        Ui::click(book.form, "Command4");
        Ui::click(book.form, "cmdPrintLabels");

        QCOMPARE(test.messages.texts(), QStringList{});
        QCOMPARE(test.previews->shown.size(), 1);
        const auto& rows = test.previews->shown.first().dataSource();
        QVERIFY(rows);
        // Whole columns are collected and compared at once, so a missing, doubled or misplaced
        // address shows up as well as a wrong text.
        QStringList names, streets, cities;
        for (const ReportRow& row : *rows) {
            names << row.value("txtLabelName");
            streets << row.value("txtLabelStreetApt");
            cities << row.value("txtLabelCityState");
        }
        // This is the order of adding. Sorted by title, as in the list, "Abroad" with Cleo Dupont
        // would come first.
        QCOMPARE(names, (QStringList{"Ann Smith", "Bob Jones", "Cleo Dupont"}));
        QCOMPARE(streets, (QStringList{"1 Main St", "2 Side Rd", "3 Rue Haute"}));
        QCOMPARE(cities, (QStringList{"Springfield, IL   62701", "Chicago, IL   60601",
                                      "Lyon, ARA   69001"}));

        Ui::click(book.form, "Command6");
        Ui::click(book.form, "cmdPrintControl");
        // Clicking the box a second time takes the tick away again.
        Ui::click(book.form, "chkPrintAllLabels");
        Ui::click(book.form, "Command4");
        // By title the list reads Abroad, Home, Work, so row 2 is "Work" and the label must name
        // Bob Jones.
        book.view(2);
        Ui::click(book.form, "cmdPrintLabels");
        QCOMPARE(test.previews->shown.size(), 2);
        const ReportLayout& single = test.previews->shown.last();
        QVERIFY(!single.dataSource());
        QCOMPARE(text(single, "rptBody", "txtLabelName"), QStringLiteral("Bob Jones"));
    }

    // The return address by what the data file holds: no row yet, switched off, Null lines,
    // and the short and long country/ZIP value.
    void envelopeReturnAddress_data() {
        QTest::addColumn<QVariantList>("mine"); // empty: no row
        QTest::addColumn<QStringList>("lines");
        // Bound to a statement, an invalid QVariant becomes an SQL Null.
        const QVariant null;
        QTest::newRow("never saved") << QVariantList{} << QStringList{"", "", "", ""};
        QTest::newRow("switched off")
            << QVariantList{"Me", "My St", "My Town", null, 0} << QStringList{"", "", "", ""};
        QTest::newRow("country/ZIP Null") << QVariantList{"Me", "My St", "My Town", null, 1}
                                          << QStringList{"Me", "My St", "My Town", ""};
        // Five characters are joined to the city line after two spaces, giving "My Town  12345",
        // and the fourth line stays empty. The seven characters of the next row are expected on
        // neither line.
        QTest::newRow("short country/ZIP") << QVariantList{"Me", "My St", "My Town", "12345", 1}
                                           << QStringList{"Me", "My St", "My Town  12345", ""};
        QTest::newRow("long country/ZIP") << QVariantList{"Me", "My St", "My Town", "1234567", 1}
                                          << QStringList{"Me", "My St", "My Town", ""};
        // The Null lines come out as empty texts and do not stop the print.
        QTest::newRow("only the name saved")
            << QVariantList{"Me", null, null, null, 1} << QStringList{"Me", "", "", ""};
    }
    void envelopeReturnAddress() {
        QFETCH(QVariantList, mine);
        QFETCH(QStringList, lines);
        TestApp test;
        // An empty list leaves tblMyAddress without a row, which has to print as an envelope
        // without a return address and not as an error.
        if (!mine.isEmpty())
            setReturnAddress(test, mine);
        Book book(test);
        book.add(Home);
        book.view(0);
        Ui::click(book.form, "cmdPrintEnvelope");

        QCOMPARE(test.messages.texts(), QStringList{});
        QCOMPARE(test.previews->shown.size(), 1);
        const ReportLayout& envelope = test.previews->shown.first();
        // All four lines are compared together, so a text that lands on the wrong line is noticed
        // too.
        QCOMPARE((QStringList{text(envelope, "rptHeader", "txtMyName"),
                              text(envelope, "rptHeader", "txtMyStreetApt"),
                              text(envelope, "rptHeader", "txtMyCityState"),
                              text(envelope, "rptHeader", "txtMyCountryZip")}),
                 lines);
        // The recipient has to be the same in each data row, whatever the return address holds.
        QCOMPARE(text(envelope, "rptBody", "txtAddName2"), QStringLiteral("Ann Smith"));
        QCOMPARE(text(envelope, "rptBody", "txtCityState2"),
                 QStringLiteral("Springfield, IL   62701"));
    }

    // The recipient block from the supplied 9.5 × 4.125 inch envelope, in landscape; the address
    // stays selected, so a second envelope needs no new selection.
    void envelopeTwiceInARow() {
        TestApp test;
        Book book(test);
        book.add(Home);
        book.view(0);
        Ui::click(book.form, "cmdPrintEnvelope");
        Ui::click(book.form, "cmdPrintEnvelope");

        QCOMPARE(test.messages.texts(), QStringList{});
        QCOMPARE(test.previews->shown.size(), 2);
        const ReportLayout& envelope = test.previews->shown.last();
        QCOMPARE(envelope.title(), QStringLiteral("Envelope"));
        QCOMPARE(envelope.orientation(), QPageLayout::Landscape);
        const ReportField& name = envelope.field("rptBody", "txtAddName2");
        // Both positions grow with the envelope, by 425 twips per inch: 425 × 9.5 = 4037.5 from
        // the left and 425 × 4.125 = 1753.125 from the top.
        QCOMPARE(name.left, 4037.5);
        QCOMPARE(name.top, 1753.125);
        QCOMPARE(envelope.reportWidth(), 2850.0);
        QCOMPARE(Ui::selectedRow(book.form, "List4"), 0);
        // Index 0 of the card is the address's title, so the name is at index 1.
        QCOMPARE(book.card()[1], QStringLiteral("Ann Smith"));
    }

    // Nothing selected: both buttons ask for an address and show nothing.
    void nothingSelected() {
        TestApp test;
        Book book(test);
        book.add(Home);
        // Adding an address does not select it for printing, so both buttons find nothing to print
        // although the book has an entry.
        Ui::click(book.form, "cmdPrintLabels");
        Ui::click(book.form, "cmdPrintEnvelope");
        QCOMPARE(test.messages.texts(), (QStringList{SelectFirst, SelectFirst}));
        QVERIFY(test.previews->shown.isEmpty());
    }

    // Every failure of either print is said, with what the user can do about it, and nothing
    // is shown: a stored size printing cannot use, a row that cannot be read, an address deleted
    // meanwhile, a settings row missing, a table that cannot be read, and lines that do not fit
    // the paper (said before any preview).
    void failures_data() {
        // Each row names the button to press, the SQL that spoils the data file, and the complete
        // message expected.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        const QString label = QStringLiteral("The label could not be printed.\n\n");
        const QString envelope = QStringLiteral("The envelope could not be printed.\n\n");
        const QString resize = QStringLiteral("\n\nChange the margins or the envelope's size under "
                                              "Print Controls, or shorten the line in the address "
                                              "book.");
        const char* const printLabel = "cmdPrintLabels";
        const char* const printEnvelope = "cmdPrintEnvelope";

        // SQLite accepts a text in a column meant for numbers, so a size can really be stored like
        // this and has to be checked when printing.
        QTest::newRow("label: margin not a number")
            << printLabel << "UPDATE tblPrintSizes SET z_add_label_width = 'abc'"
            << label + "Left Margin (Inches) must be a number.";
        // Both sizes are 0, but only the width is reported, as the message stops at the first size
        // that cannot be used.
        QTest::newRow("envelope: no size")
            << printEnvelope
            << "UPDATE tblPrintSizes SET z_add_envel_width = 0, z_add_envel_height = 0"
            << envelope + "Envelope Width (Inches) must be at least 1 inch.";
        // zeroblob(57) replaces z_m with 57 zero bytes. The message has to name the address by its
        // title and say which of its fields failed.
        const QString zip = "The ZIP or postal code of \"Home\" cannot be decrypted.";
        QTest::newRow("label: ZIP unreadable")
            << printLabel << "UPDATE tbl_D SET z_m = zeroblob(57)" << label + zip;
        QTest::newRow("envelope: ZIP unreadable")
            << printEnvelope << "UPDATE tbl_D SET z_m = zeroblob(57)" << envelope + zip;
        // The address is still selected on the form when its row is gone, so the print has to look
        // it up in the data file again.
        const QString gone = "The address is no longer in the data file.";
        QTest::newRow("label: address deleted meanwhile")
            << printLabel << "DELETE FROM tbl_D" << label + gone;
        QTest::newRow("envelope: address deleted meanwhile")
            << printEnvelope << "DELETE FROM tbl_D" << envelope + gone;
        // Here the table exists but has no row. The dropped table further down gives SQLite's own
        // error 1 instead.
        const QString noRow = "The data file could not be read.\n\nEither BOF or EOF is True, or "
                              "the current record has been deleted. Requested operation requires "
                              "a current record. (error 3021)";
        QTest::newRow("label: print sizes missing")
            << printLabel << "DELETE FROM tblPrintSizes" << label + noRow;
        QTest::newRow("envelope: print sizes missing")
            << printEnvelope << "DELETE FROM tblPrintSizes" << envelope + noRow;
        // An empty tblMyAddress is allowed, as "never saved" shows. A table that is not there has
        // to stop the print, not pass for a missing return address.
        QTest::newRow("envelope: return address unreadable")
            << printEnvelope << "DROP TABLE tblMyAddress"
            << envelope + "The data file could not be read.\n\nno such table: tblMyAddress "
                          "(error 1)";
        // The 9.10 inches are the 9.00 of the margin plus 0.10 for the place of the line on the
        // label, which is past the paper's 8.50.
        const QString pastRight = " does not fit: it would start 9.10 inches from the paper's "
                                  "left edge (left margin 9.00 inches), beyond its right edge at "
                                  "8.50 inches.";
        // All three lines are past the edge, and each gets its own sentence in printing order,
        // followed by the advice once at the end.
        QTest::newRow("label: lines past the paper's edge")
            << printLabel << "UPDATE tblPrintSizes SET z_add_label_width = 9"
            << label + "The name line \"Ann Smith\"" + pastRight +
                   "\nThe street line \"1 Main "
                   "St\"" +
                   pastRight + "\nThe city line \"Springfield, IL   62701\"" + pastRight + resize;
        // 330 + 425 + 570 twips down, 115 twips above the envelope's edge: less than 6 pt.
        QTest::newRow("envelope: too low for the city line")
            << printEnvelope
            << "UPDATE tblPrintSizes SET z_add_envel_width = 1, z_add_envel_height = 1"
            << envelope +
                   "The city line \"Springfield, IL   62701\" does not fit: even at 6 pt "
                   "it would run past the envelope's bottom edge at 1.00 inches, as it "
                   "starts 0.92 inches below the top edge." +
                   resize;
    }
    void failures() {
        QFETCH(QString, button);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        TestApp test;
        Book book(test);
        book.add(Home);
        book.view(0);
        // The file is changed only after the address has been selected, so the form still shows it
        // and the failure comes up during the print itself.
        test.execute(sql);
        Ui::click(book.form, qPrintable(button));
        // Comparing the whole list also rules out a second message for the same failure.
        QCOMPARE(test.messages.texts(), QStringList{message});
        QVERIFY(test.previews->shown.isEmpty());
    }

    // Another program holding the data file: both prints say so, and what to do.
    void busyDataFile() {
        // Each pass builds its own application and data file, so the lock of the first cannot
        // affect the second.
        for (const char* button : {"cmdPrintLabels", "cmdPrintEnvelope"}) {
            TestApp test;
            Book book(test);
            book.add(Home);
            book.view(0);
            // SQLite retries for this long before it reports a locked file. 50 ms keeps the wait
            // short.
            test.app.dbConnection.setBusyTimeout(50);
            DbConnection other;
            other.open(test.dataFilePath(), test.app.settings.databasePassword);
            // An exclusive transaction takes its lock at once, without any write, so the print
            // already fails when it tries to read.
            other.execute("BEGIN EXCLUSIVE");
            Ui::click(book.form, button);
            // Comparing with a QLatin1String compares the characters; two plain char pointers
            // would be compared by address.
            const QString what = button == QLatin1String("cmdPrintLabels") ? "label" : "envelope";
            QCOMPARE(test.messages.texts(),
                     QStringList{QStringLiteral("The %1 could not be printed.\n\nThe data file "
                                                "is in use by another program. Close the other "
                                                "program and try again.\n\ndatabase is locked "
                                                "(error 5)")
                                     .arg(what)});
            QVERIFY(test.previews->shown.isEmpty());
            // The lock is given back before the application under test is taken down at the end of
            // the pass.
            other.execute("ROLLBACK");
        }
    }

    // A preview is a window of its own: going back and forth between it and the main window
    // leaves an open editor as it was, and the lock closes every preview.
    void previewWindows() {
        TestApp test;
        // The real dialogs take over from the collecting presenter. previews is set to null
        // because that presenter is no longer in use, so this test counts windows through
        // openPreviews instead.
        test.app.previewPresenter = std::make_unique<DialogPreviewPresenter>();
        test.previews = nullptr;
        Book book(test);
        book.add(Home);
        book.view(0);
        Ui::click(book.form, "cmdPrintEnvelope");
        Ui::click(book.form, "cmdPrintEnvelope");
        // Each press opens another window; the second does not replace the first.
        QCOMPARE(openPreviews().size(), 2);
        QCOMPARE(openPreviews().first()->windowTitle(), QStringLiteral("Envelope"));
        // A modal preview would block the main window, and the editing below could not happen.
        QVERIFY(!openPreviews().first()->isModal());

        Ui::click(book.form, "cmdEditAddress");
        Ui::type(book.form, "txtAddressStreet", QStringLiteral("9 New St"));
        // The activation events are sent by hand, first to the preview and then to the form, so
        // the test does not depend on a window system moving the focus.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(openPreviews().first(), &activate);
        QApplication::sendEvent(&book.form, &activate);
        QVERIFY(book.editorOpen());
        // Index 2 is the street. Had activating the form read the address again, the stored "1
        // Main St" would be back.
        QCOMPARE(book.fields()[2], QStringLiteral("9 New St"));
        QCOMPARE(Ui::lines(book.form, "List4"), QStringList{"Home"});

        // One preview has its print dialog open: the lock answers it Cancel and takes both away.
        QPointer<QDialog> printDialog = new QDialog(openPreviews().first());
        // A plain dialog with the preview as its parent stands for the print dialog a user may
        // have open at the lock.
        printDialog->show();
        // Calling the timer's handler locks immediately, without waiting for the inactivity time.
        book.form.Timer4_Timer();
        QVERIFY(openPreviews().isEmpty());
        QVERIFY(!printDialog->isVisible());
        // The dialog has been closed but not yet deleted, so its result can still be read at this
        // point.
        QCOMPARE(printDialog->result(), int(QDialog::Rejected));
        // The deletion waits for the event loop, which QTRY_VERIFY runs. The QPointer turns null
        // once the dialog has gone together with its parent.
        QTRY_VERIFY(printDialog.isNull());
    }
};

// Supplies main() with an application object. The .moc include after it is needed because a class
// with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
