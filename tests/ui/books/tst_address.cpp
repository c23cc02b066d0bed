/*
 * Runs the address section inside the whole program and checks both what the window shows and what
 * the data file holds. Each test builds a TestApp first and a Book on top of it, saves one or more
 * addresses through the editor, then acts by clicks and typing. Changes the user could not make,
 * such as Null columns or a row deleted meanwhile, go in by SQL, and Form_Activate() reloads the
 * list where a test needs it to notice them. Rows of the list are in order of description, whereas
 * storedAddresses() gives them in order of id, so the same address can have different indexes in
 * the two.
 */
#include "AddressFixture.h"

#include "ui/books/Form3.h"
#include "ui/widgets/MessageBox.h"

using namespace AddressTest;

// The address section as a user meets it: its states, the card, Edit and Delete.
class TestAddress : public QObject {
    Q_OBJECT

  private slots:
  private slots:
    // What the section shows and enables after each sequence of user actions, starting with one
    // address just saved (which leaves the editor hidden and disabled).
    void stateMachine_data() {
        // The steps are words that stateMachine() turns into actions; the other columns describe
        // the state after the last one. An empty message means that no box at all may have
        // appeared, and written tells whether the steps changed the file.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("editorOpen");
        QTest::addColumn<bool>("editorEnabled");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("written");
        const QString noSelection = "Please select an address to edit from the list.";
        QTest::newRow("on entry") << QStringList{} << false << false << ""
                                  << "" << false;
        // Viewing alone already sets the mode to EDIT, though the editor stays hidden and disabled
        // until the edit step.
        QTest::newRow("viewed") << QStringList{"view"} << false << false << "EDIT"
                                << "" << false;
        QTest::newRow("adding") << QStringList{"add"} << true << true << "ADD"
                                << "" << false;
        QTest::newRow("editing") << QStringList{"view", "edit"} << true << true << "EDIT"
                                 << "" << false;
        // The reload drops the selection that the save left behind, which is what makes Edit
        // refuse.
        QTest::newRow("edit, none selected")
            << QStringList{"reload", "edit"} << false << false << "" << noSelection << false;
        // Cancel hides the editor but leaves it enabled and the mode in place, whereas a
        // successful save disables it and empties the mode. The two ways of closing are therefore
        // told apart by editorEnabled and mode, not by editorOpen.
        QTest::newRow("cancel after add")
            << QStringList{"add", "type", "cancel"} << false << true << "ADD"
            << "" << false;
        QTest::newRow("cancel after edit")
            << QStringList{"view", "edit", "type", "cancel"} << false << true << "EDIT"
            << "" << false;
        QTest::newRow("refused save")
            << QStringList{"add", "save"} << true << true << "ADD"
            << "Please enter a title/description for the address." << false;
        QTest::newRow("saved add") << QStringList{"add", "fill", "save"} << false << false << ""
                                   << "" << true;
        QTest::newRow("saved edit") << QStringList{"view", "edit", "save"} << false << false << ""
                                    << "" << true;
        // Entering the section again with unsaved input raises the question; the scripted Discard
        // closes the editor just as Cancel does, with the mode still ADD.
        QTest::newRow("entered again while adding, typing discarded")
            << QStringList{"add", "fill", "enter"} << false << true << "ADD"
            << "The entry you are editing has changes that are not saved.\n\nSave them, "
               "discard them, or stay in the entry?"
            << false;
        // The lock asks nothing in spite of the typed text, and the mode is empty once the user
        // has logged in and come back.
        QTest::newRow("locked while editing")
            << QStringList{"view", "edit", "type", "lock"} << false << true << ""
            << "" << false;
    }

    void stateMachine() {
        QFETCH(QStringList, steps);
        QFETCH(bool, editorOpen);
        QFETCH(bool, editorEnabled);
        QFETCH(QString, mode);
        QFETCH(QString, message);
        QFETCH(bool, written);
        TestApp test;
        Book book(test);
        book.add(Home);
        // The snapshot is taken after the first save, so it holds exactly the one address that the
        // steps start from.
        const QList<Stored> before = storedAddresses(test);
        for (const QString& step : steps) {
            if (step == "view")
                book.view(0);
            else if (step == "add")
                Ui::click(book.form, "cmdAddressesAdd");
            else if (step == "edit")
                Ui::click(book.form, "cmdEditAddress");
            else if (step == "cancel")
                Ui::click(book.form, "cmdAddress_Cancel");
            else if (step == "save")
                Ui::click(book.form, "cmdAddress_Save");
            else if (step == "type")
                Ui::type(book.form, "txtAddressTitle", QStringLiteral("Typed"));
            else if (step == "fill")
                book.fill({"Work", "Bob", "2 Side St", "Shelbyville", "IL", "", "62565", ""});
            else if (step == "reload")
                book.form.Form_Activate();
            else if (step == "enter") {
                // The answer must be set before the click, because the recorded message box
                // returns at once and leaves no moment to press a button.
                MessageBox::setNextButton(QMessageBox::Discard);
                Ui::click(book.form, "Command4");
            } else if (step == "lock") {
                // Calling the timer's handler directly locks the program without waiting. The
                // steps after it log in with the default account of startLoggedIn() and enter the
                // section again, so that the common checks below find it on screen.
                book.form.Timer4_Timer();
                QVERIFY(book.section->detail->isHidden());
                Ui::type(book.form.frameLogin->txtLoginName, QStringLiteral("alice"));
                Ui::type(book.form.frameLogin->txtLoginPass, QStringLiteral("Secret1"));
                Ui::click(book.form.frameLogin->cmdLogin);
                Ui::click(book.form, "Command4");
            }
        }

        // The whole list is compared, so an extra or repeated message fails as well as a missing
        // one.
        QCOMPARE(test.messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QVERIFY(Ui::shown(book.form, "frameAddressMAin"));
        QVERIFY(book.section->isEnabled());
        QCOMPARE(book.editorOpen(), editorOpen);
        QCOMPARE(book.section->detail->isEnabled(), editorEnabled);
        for (const QString& control : ListControls) {
            // The list and its buttons are shown exactly when the editor is not, yet they stay
            // enabled in both cases.
            QCOMPARE(Ui::shown(book.form, qPrintable(control)), !editorOpen);
            QVERIFY(Ui::find(book.form, qPrintable(control))->isEnabled());
        }
        QCOMPARE(book.mode(), mode);
        // The conditional applies to the whole of the && expression: "saved add" expects 2 rows,
        // "saved edit" 1, and "cancel after add" also 1, because nothing was written.
        QCOMPARE(storedAddresses(test).size(), written && steps.contains("add") ? 2 : 1);
        if (!written)
            QVERIFY(storedAddresses(test) == before);
        if (editorOpen) {
            // The editor lies over the whole section, card included.
            QCOMPARE(book.section->detail->geometry(), book.section->rect());
            QCOMPARE(book.card(), EmptyCard);
            // Being visible does not prove that the editor is on top, so this asks which widget
            // lies at the centre of a card label: it has to be the editor or something inside it.
            QWidget* top = book.form.childAt(
                book.section->mapTo(&book.form, book.section->lblAddressTo->geometry().center()));
            QVERIFY(book.section->detail->isAncestorOf(top) || top == book.section->detail);
        }
        if (written) { // the address saved is selected; the card is empty
            QCOMPARE(book.card(), EmptyCard);
            const QStringList lines = Ui::lines(book.form, "List4");
            // With nothing selected the row is -1 and value() gives an empty string, which matches
            // neither title, so a lost selection fails here too.
            QCOMPARE(lines.value(Ui::selectedRow(book.form, "List4")),
                     steps.contains("add") ? QStringLiteral("Work") : QStringLiteral("Home"));
            QCOMPARE(book.section->title(), QStringLiteral("Postal Addresses"));
        }
    }

    void viewFillsTheCardAndTheEditor() {
        TestApp test;
        Book book(test);
        book.add(Home);
        book.view(0);
        // Eight fields become six card lines: city and state are joined as "Springfield, IL", and
        // the comment is left out.
        QCOMPARE(book.card(), QStringList({"Home", "Ann Smith", "1 Main St", "Springfield, IL",
                                           "USA", "62701"}));
        QCOMPARE(book.fields(), Home); // the comment is only in the editor, never on the card
        QVERIFY(!book.editorOpen());
        const QFont title = book.section->lblAddressTitle->font();
        QVERIFY(title.bold());
        QCOMPARE(title.pointSizeF(), 13.5);
        QCOMPARE(book.section->lblAddressTo->font().pointSizeF(), 12.0);
        QCOMPARE(book.section->lblAddressTo->palette().color(QPalette::WindowText),
                 QColor(0, 0, 255));
    }

    // City, state and country each Null or filled: the card line and the fields they show.
    void cardForNullAndFilledPlaces_data() {
        QTest::addColumn<bool>("city");
        QTest::addColumn<bool>("state");
        QTest::addColumn<bool>("country");
        QTest::addColumn<QString>("line");
        // Two values of country times four combinations of city and state give eight rows. The
        // expected line depends on city and state alone, and the comma appears only when both are
        // filled.
        for (const bool country : {true, false}) {
            const char* c = country ? "country" : "no country";
            QTest::addRow("city, state, %s", c) << true << true << country << "Springfield, IL";
            QTest::addRow("state only, %s", c) << false << true << country << "IL";
            QTest::addRow("city only, %s", c) << true << false << country << "Springfield";
            QTest::addRow("neither, %s", c) << false << false << country << "";
        }
    }

    void cardForNullAndFilledPlaces() {
        QFETCH(bool, city);
        QFETCH(bool, state);
        QFETCH(bool, country);
        QFETCH(QString, line);
        TestApp test;
        Book book(test);
        book.add(Home);
        book.add({"Other", "Bob", "2 Side St", "Paris", "IDF", "France", "75001", "note"});
        // A CASE without ELSE yields NULL, so a false flag empties its column and a true one keeps
        // the value. With city false and state true, z_c becomes NULL, z_n stays "IL" and the card
        // line is "IL". The list is not reloaded afterwards, so the views below must read the row
        // from the file to pass.
        test.execute(QStringLiteral("UPDATE tbl_D SET z_c = CASE WHEN ? THEN z_c END, z_n = "
                                    "CASE WHEN ? THEN z_n END, z_f = CASE WHEN ? THEN z_f END "
                                    "WHERE z_a = 'Home'"),
                     {city, state, country});
        book.view(1); // "Other" first, so that nothing of it may stay behind
        book.view(0);
        QCOMPARE(book.card(), QStringList({"Home", "Ann Smith", "1 Main St", line,
                                           country ? "USA" : "", "62701"}));
        const QStringList fields = book.fields();
        // Positions 3, 4 and 5 are the city, state and country boxes in Boxes.
        QCOMPARE(fields[3], city ? "Springfield" : "");
        QCOMPARE(fields[4], state ? "IL" : "");
        QCOMPARE(fields[5], country ? "USA" : "");
    }

    // A Null key column (or a Null field) shows that field empty, on the card and in the editor;
    // nothing of the address viewed before stays. Saving then fills every column again.
    void nullColumnsShowEmpty_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("label"); // -1: not on the card
        // box is a position in Boxes and label one in Card. They part where the card joins city
        // and state: the ZIP is box 6 but label 5.
        QTest::newRow("addressee key") << "z_k" << 1 << 1;
        QTest::newRow("street key") << "z_h" << 2 << 2;
        QTest::newRow("ZIP key") << "z_m" << 6 << 5;
        QTest::newRow("ZIP") << "z_e" << 6 << 5;
        QTest::newRow("comment key") << "z_i" << 7 << -1;
        QTest::newRow("description") << "z_a" << 0 << 0;
    }

    void nullColumnsShowEmpty() {
        QFETCH(QString, column);
        QFETCH(int, box);
        QFETCH(int, label);
        TestApp test;
        Book book(test);
        book.add({"B other", "Bob", "2 Side St", "Paris", "IDF", "France", "75001", "note"});
        book.add(Home);
        // A column name cannot be bound as a parameter, so it is put into the statement as text;
        // the values come from the fixed rows above.
        test.execute(QStringLiteral("UPDATE tbl_D SET %1 = NULL WHERE z_a = 'Home'").arg(column));
        book.form.Form_Activate();
        const int row = column == "z_a" ? 0 : 1; // a Null description sorts first
        // The other address is viewed first so that leftovers would show. For z_k, "B other" is
        // row 0 and Home row 1, so the order is 0, then 1; for z_a the Null row comes first and
        // the order is 1, then 0.
        book.view(1 - row);
        book.view(row);
        QStringList expected = Home;
        expected[box] = QString();
        QCOMPARE(book.fields(), expected);
        if (label >= 0)
            QCOMPARE(book.card()[label], QString());
        Ui::click(book.form, "cmdEditAddress");
        // The emptied box gets a value before saving: the z_a case would otherwise be refused for
        // want of a title, and the others would save an empty field.
        Ui::type(book.form, qPrintable(Boxes[box]), QStringLiteral("0"));
        Ui::click(book.form, "cmdAddress_Save");
        QCOMPARE(test.messages.texts(), QStringList{});
        // Rows come by id, so index 1 is Home, the second one added, wherever the list shows it.
        const Stored saved = storedAddresses(test)[1];
        // All five key columns must hold 16 bytes after the save, including the one that was set
        // to NULL.
        for (const QString& key : Keys)
            QCOMPARE(saved.columns[key].toByteArray().size(), 16);
        QCOMPARE(saved.clear.size(), 4);
    }

    // A row whose description is Null or empty is listed with a placeholder, which is only
    // shown, never stored; it can be viewed, edited and deleted like any other.
    void rowWithoutDescriptionIsReachable_data() {
        QTest::addColumn<QVariant>("description");
        QTest::newRow("Null") << QVariant();
        QTest::newRow("empty") << QVariant(QString());
    }
    void rowWithoutDescriptionIsReachable() {
        QFETCH(QVariant, description);
        TestApp test;
        Book book(test);
        book.add(Home);
        // Used twice, because the save in the first half gives the row a description, and the
        // delete in the second half needs it without one again.
        const auto withoutDescription = [&] {
            test.execute(QStringLiteral("UPDATE tbl_D SET z_a = ?"), {description});
            book.form.Form_Activate();
        };
        withoutDescription();
        auto* list = Ui::find<QAbstractItemView>(book.form, "List4");
        QCOMPARE(Ui::lines(list), QStringList{"(no description)"});
        const QModelIndex line = list->model()->index(0, 0);
        QVERIFY(line.data(Qt::FontRole).value<QFont>().italic());
        QCOMPARE(line.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));

        book.view(0);
        // The placeholder belongs to the list line only: card and editor show an empty title, so
        // it cannot be saved by accident as the description.
        QCOMPARE(book.card()[0], QString());
        QCOMPARE(book.card()[1], QStringLiteral("Ann Smith"));
        Ui::click(book.form, "cmdEditAddress");
        QVERIFY(book.editorOpen());
        QCOMPARE(book.fields()[0], QString());
        QCOMPARE(book.fields()[1], QStringLiteral("Ann Smith"));
        // Saving the untouched entry must be refused, which shows that the placeholder does not
        // pass for a title.
        Ui::click(book.form, "cmdAddress_Save");
        QCOMPARE(test.messages.texts(),
                 QStringList{"Please enter a title/description for the address."});
        Ui::type(book.form, "txtAddressTitle", QStringLiteral("Home again"));
        Ui::click(book.form, "cmdAddress_Save");
        QCOMPARE(storedAddresses(test).first().columns["z_a"], QVariant("Home again"));

        withoutDescription();
        book.view(0);
        Ui::click(book.form, "cmdAddressDelete");
        QVERIFY(book.form.form3->isVisible());
        Ui::click(book.form.form3->cmdYES);
        // QTRY_COMPARE keeps the event loop running until the list is empty or the time is up, so
        // the list need not be updated within the click itself.
        QTRY_COMPARE(Ui::lines(list), QStringList{});
        QVERIFY(storedAddresses(test).isEmpty());
        // The refused save is still the only message: the delete asked through its own dialog, not
        // through a message box.
        QCOMPARE(test.messages.texts().size(), 1);
    }

    // View A, Add, type B, Cancel, Edit: the editor holds A again, and Save keeps A.
    void editReadsTheSelectedAddressAgain() {
        TestApp test;
        Book book(test);
        book.add(Home);
        book.view(0);
        // Add reuses the same editor boxes, so after Cancel they may still hold B. Edit has to
        // fill them again from the selected row, or Save would write B over Home.
        Ui::click(book.form, "cmdAddressesAdd");
        book.fill({"B", "Bob", "2 Side St", "Paris", "IDF", "France", "75001", "b"});
        Ui::click(book.form, "cmdAddress_Cancel");
        Ui::click(book.form, "cmdEditAddress");
        QCOMPARE(book.mode(), QStringLiteral("EDIT"));
        QCOMPARE(book.fields(), Home);
        Ui::click(book.form, "cmdAddress_Save");
        const QList<Stored> stored = storedAddresses(test);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].columns["z_a"].toString(), QStringLiteral("Home"));
        // The encrypted fields are checked in clear text, since their stored form alone would not
        // tell whose data it is.
        QCOMPARE(stored[0].clear["z_g"], QStringLiteral("Ann Smith"));
        QCOMPARE(stored[0].clear["z_d"], QStringLiteral("gate code 12"));
    }

    void sameDescriptionTwiceOpensEachItsOwn() {
        TestApp test;
        Book book(test);
        book.add({"Home", "Ann", "1 Main St", "Springfield", "IL", "", "62701", ""});
        book.add({"Home", "Bob", "2 Side St", "Springfield", "IL", "", "62702", ""});
        QCOMPARE(Ui::lines(book.form, "List4"), QStringList({"Home", "Home"}));
        // The second list holds the ids in the same row order as the titles, the only thing that
        // tells the two lines apart.
        const QStringList ids = Ui::lines(book.form, "List4support");
        QSet<QString> seen;
        for (int row : {0, 1}) {
            book.view(row);
            seen << book.fields()[1];
            QCOMPARE(book.section->selectedAddressId().value_or(-1), ids[row].toLongLong());
        }
        // A set is compared because the order of two equal titles is left open; what counts is
        // that each row opens a different address.
        QCOMPARE(seen, QSet<QString>({"Ann", "Bob"}));

        Ui::click(book.form, "cmdEditAddress"); // row 1 is selected
        const QString was = book.fields()[1];
        Ui::type(book.form, "txtAddressFName", QStringLiteral("Carl"));
        Ui::click(book.form, "cmdAddress_Save");
        for (const Stored& s : storedAddresses(test)) {
            // The rows are matched by id, not by position. If row 1 held Bob, its addressee must
            // now be Carl and the other must still be Ann; if it held Ann, the other must be Bob.
            const bool edited = s.id == ids[1].toLongLong();
            const QString other = was == "Ann" ? "Bob" : "Ann";
            QCOMPARE(s.clear["z_g"], edited ? QStringLiteral("Carl") : other);
        }
    }

    // Edit reads the address again: one deleted since the view is reported and not opened.
    void editOfAnAddressDeletedMeanwhile() {
        TestApp test;
        Book book(test);
        book.add(Home);
        book.view(0);
        // The row goes away behind the program's back and the list is not reloaded, so "Home" is
        // still listed and selected when Edit is clicked.
        test.execute(QStringLiteral("DELETE FROM tbl_D"));
        Ui::click(book.form, "cmdEditAddress");
        QCOMPARE(test.messages.texts(),
                 QStringList{"The entry \"Home\" is no longer in the data file."});
        // Besides the message, the section must fall back to its state with nothing selected:
        // empty card, empty mode and no selected row, although the view had filled them.
        QVERIFY(!book.editorOpen());
        QCOMPARE(book.card(), EmptyCard);
        QCOMPARE(book.mode(), QString());
        QCOMPARE(Ui::selectedRow(book.form, "List4"), -1);
    }

    void deleteAsksWithBookNumberFour() {
        TestApp test;
        Book book(test);
        book.add(Home);
        book.add({"Work", "Bob", "2 Side St", "Paris", "IDF", "", "75001", ""});
        book.form.Form_Activate(); // a reload leaves no address selected
        Ui::click(book.form, "cmdAddressDelete");
        QCOMPARE(test.messages.texts(), QStringList{"Please select an entry from the list."});
        QVERIFY(!book.form.form3->isVisible());

        book.view(1);
        // This click only opens the dialog with the number of the list and the name of the entry;
        // the row is deleted after the answer YES.
        Ui::click(book.form, "cmdAddressDelete");
        Form3& dialog = *book.form.form3;
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.lblList_id->text(), QStringLiteral("4"));
        QCOMPARE(dialog.lblMessage->text(),
                 QStringLiteral("Are you sure you want to delete Work ?"));
        Ui::click(dialog.cmdYES);
        // The wait comes before the file is read, so the count below is taken once the deletion
        // has reached the list.
        QTRY_COMPARE(Ui::lines(book.form, "List4"), QStringList{"Home"});
        QCOMPARE(storedAddresses(test).size(), 1);
        QCOMPARE(book.card(), EmptyCard);
    }

    void typingRestartsTheInactivityCount() {
        TestApp test;
        Book book(test);
        // The editor is opened first so that the boxes are shown and enabled when the keys arrive.
        Ui::click(book.form, "cmdAddressesAdd");
        for (const QString& box : Boxes) {
            // The timer is stopped before each box, so it can only be running again because of
            // that box's typing. Without the stop, the first box that restarts it would hide the
            // failure of later ones.
            book.form.Timer4->stop();
            Ui::type(book.form, qPrintable(box), QStringLiteral("x"));
            QVERIFY2(book.form.Timer4->isActive(), qPrintable(box));
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after it
// for the slots to be found and linked.
QTEST_MAIN(TestAddress)
#include "tst_address.moc"
