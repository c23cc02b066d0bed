/*
 * Works the notes book through the window by adding, viewing, changing, cancelling and deleting
 * notes, and checks the widgets, the recorded messages and the rows of tblNotes. Notes logs in,
 * opens the section and turns the widgets into short calls, while storedNotes reads the table past
 * the window. A note's day goes from stored ISO text to a label in the locale's format and back on
 * a save, so that conversion also has a test without a window. The TestApp has to exist before the
 * Notes built on it and outlive it.
 */
#include "support/TestApp.h"
#include "support/Ui.h"

#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"
#include "ui/books/Form3.h"
#include "ui/books/NoteDate.h"
#include "ui/widgets/Colors.h"
#include "ui/window/Form4.h"

#include <QDate>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using Row = QHash<QString, QVariant>; // a Null column is an invalid QVariant

// Gives the notes in the order of their ids, which is the order they were added in and not the
// title order of the list: at(0) is the first note added, wherever the list shows it.
QList<Row> storedNotes(TestApp& test) {
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    QList<Row> rows;
    for (Recordset r(db, QStringLiteral("SELECT * FROM tblNotes ORDER BY z_id")); !r.eof();
         r.moveNext()) {
        Row row;
        // Null and empty text are kept apart, so that a note without a date can be checked to stay
        // Null.
        for (const char* column : {"z_Title", "z_Note", "z_Date"})
            row.insert(column, r.isNull(column) ? QVariant() : QVariant(r.text(column)));
        rows << row;
    }
    return rows;
}

// A logged-in window standing in the notes section, with the user's steps as methods. The readers
// ask the widgets anew at each call, so they give the state after the latest step.
class Notes {
  public:
    explicit Notes(TestApp& test) : test(test), form(test.startLoggedIn()) {
        Ui::click(form, "Command5");
    }

    // Presses Save without checking the result: when the save is refused, the editor is still open
    // with the typing in it, which some tests count on.
    void add(const QString& title, const QString& body) {
        Ui::click(form, "cmdAddNote");
        fill(title, body);
        Ui::click(form, "cmdNotesSave");
    }
    // Typing into the title box replaces what it held, but typing into the body adds to it, so the
    // body is cleared first.
    void fill(const QString& title, const QString& body) {
        Ui::type(form, "txtNoteTitle", title);
        body_()->clear();
        Ui::type(body_(), body);
    }
    // The row is a place in the list, which is sorted by title; it is not an id.
    void view(int row) {
        Ui::clickRow(form, "List6", row);
        Ui::click(form, "cmdViewNote");
    }
    QPlainTextEdit* body_() { return Ui::find<QPlainTextEdit>(form, "txtNotesNote"); }
    // Types at the end of the body, where the user clicked.
    void append(const QString& text) {
        // Without this the text would go in wherever the cursor happens to stand.
        body_()->moveCursor(QTextCursor::End);
        Ui::type(body_(), text);
    }
    QString body() { return body_()->toPlainText(); }
    QString title() { return Ui::find<QLineEdit>(form, "txtNoteTitle")->text(); }
    QString date() { return Ui::find<QLabel>(form, "txtNoteDate")->text(); }
    QString mode() { return Ui::find<QLabel>(form, "lblCommand")->text(); }
    QStringList list() { return Ui::lines(form, "List6"); }
    // BlinkRed while a selected note waits to be viewed, the plain button face otherwise.
    QColor viewColor() { return Colors::backColor(Ui::find(form, "cmdViewNote")); }
    bool editorOpen() { return Ui::shown(form, "frameNotesSub"); }
    // True only if the list and its three buttons are all shown; a false result means that at
    // least one of them is hidden.
    bool listShown() {
        for (const char* name : {"List6", "cmdAddNote", "cmdViewNote", "cmdDeleteNote"}) {
            if (!Ui::shown(form, name))
                return false;
        }
        return true;
    }

    TestApp& test;
    Form4& form;
};

} // namespace

// Tests that use the window each build a TestApp of their own, so they start without notes and can
// count rows and ids from one.
class TestNotes : public QObject {
    Q_OBJECT

  private slots:
    void addStampsTodayAndListsInTitleOrder() {
        TestApp test;
        Notes notes(test);
        notes.add(QStringLiteral("shopping"), QStringLiteral("milk\nbread"));
        // Done step by step instead of through add(), to look at the date, the mode and the hidden
        // list before the save.
        Ui::click(notes.form, "cmdAddNote");
        QCOMPARE(notes.date(), NoteDate::today());
        QCOMPARE(notes.mode(), QStringLiteral("ADD"));
        QVERIFY(!notes.listShown());
        notes.fill(QStringLiteral("Alpha"), QStringLiteral("first"));
        Ui::click(notes.form, "cmdNotesSave");
        notes.add(QStringLiteral("alpha"), QStringLiteral("same title, other note"));

        QVERIFY(test.messages.messages().isEmpty());
        // Case does not count in the order. "Alpha" and "alpha" are therefore equal and follow
        // their ids, 2 and 3, while "shopping" comes last although its id is 1.
        QCOMPARE(notes.list(), QStringList({"Alpha", "alpha", "shopping"}));
        QCOMPARE(Ui::selectedRow(notes.form, "List6"), 1); // the note just added
        QVERIFY(!notes.editorOpen());
        QVERIFY(notes.listShown());
        QCOMPARE(notes.mode(), QString());
        const QList<Row> rows = storedNotes(test);
        QCOMPARE(rows.size(), 3);
        // rows[0] is "shopping", the first one added; its line break has to survive the save.
        QCOMPARE(rows[0].value("z_Note").toString(), QStringLiteral("milk\nbread"));
        for (const Row& row : rows)
            QCOMPARE(row.value("z_Date").toString(), QDate::currentDate().toString(Qt::ISODate));
    }

    // Earlier saves wrote the day alone or with a time; the day is kept however often the note
    // is saved. A stored value that is no day is written back as it was.
    void theDayIsKeptAcrossEdits_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("kept");
        QTest::newRow("day") << QVariant("2001-02-03") << QVariant("2001-02-03");
        // With a two-digit year the label could not tell 2026 from 1926.
        QTest::newRow("four-digit year 20xx") << QVariant("2026-12-31") << QVariant("2026-12-31");
        QTest::newRow("date and time") << QVariant("1999-07-08T10:20:30") << QVariant("1999-07-08");
        QTest::newRow("date, blank, time")
            << QVariant("2030-01-02 23:59:59") << QVariant("2030-01-02");
        QTest::newRow("no date") << QVariant() << QVariant();
        QTest::newRow("not a date") << QVariant("someday") << QVariant("someday");
    }
    void theDayIsKeptAcrossEdits() {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, kept);
        TestApp test;
        Notes notes(test);
        notes.add(QStringLiteral("diary"), QStringLiteral("text"));
        // Written past the editor, to stand for a value from an earlier save. There is only one
        // note, so no WHERE is needed.
        test.execute(QStringLiteral("UPDATE tblNotes SET z_Date = ?"), {stored});

        // The second round starts from what the first one wrote: "1999-07-08T10:20:30" becomes
        // "1999-07-08" and must then stay that way.
        for (int save = 0; save < 2; ++save) {
            notes.view(0);
            // Holds for the two rows with a time, whose label has to show the year, such as 1999.
            // A missing date has no year to look for, and the other rows are stored unchanged.
            if (kept.isValid() && kept != stored)
                QVERIFY(notes.date().contains(kept.toString().left(4)));
            notes.append(QStringLiteral(" more"));
            Ui::click(notes.form, "cmdNotesSave");
            QVERIFY(test.messages.messages().isEmpty());
            // Two invalid QVariants compare equal, so this also proves that Null stays Null.
            QCOMPARE(storedNotes(test).at(0).value("z_Date"), kept);
        }
        // One " more" for each round shows that both saves did write the note.
        QCOMPARE(storedNotes(test).at(0).value("z_Note").toString(),
                 QStringLiteral("text more more"));
    }

    // The label's format always carries the year in four digits, so the day read back from it
    // is the day shown, in every locale.
    void theLabelRoundTripsTheDay_data() {
        // These locales differ in the order of day, month and year and in the separators.
        QTest::addColumn<QString>("locale");
        for (const char* name : {"C", "en_US", "de_DE", "en_GB", "ko_KR", "ja_JP", "hu_HU"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void theLabelRoundTripsTheDay() {
        QFETCH(QString, locale);
        const QLocale l(locale);
        QVERIFY(NoteDate::labelFormat(l).contains(QStringLiteral("yyyy")));
        // Steps of a week cover two centuries with about 10,400 days for each locale instead of
        // some 73,000.
        for (QDate day(1900, 1, 1); day.year() < 2100; day = day.addDays(7)) {
            const QString iso = day.toString(Qt::ISODate);
            const QString label = NoteDate::toLabel(iso, l);
            QVERIFY(label.contains(QString::number(day.year())));
            QCOMPARE(NoteDate::toStored(label, l), std::optional<QString>(iso));
        }
        QCOMPARE(NoteDate::toStored(NoteDate::today(l), l),
                 std::optional<QString>(QDate::currentDate().toString(Qt::ISODate)));
        // An empty label gives no value at all, not an empty string or some default day.
        QCOMPARE(NoteDate::toStored(QString(), l), std::nullopt);
    }

    void longBodiesAndLineBreaksRoundTripExactly() {
        TestApp test;
        Notes notes(test);
        // Line breaks at both ends, leading blanks and a tab are what trimming or tidying of the
        // text would lose.
        QString body = QStringLiteral("\n  indented first line\twith a tab\n\n");
        // The length ends the loop, at 6000 characters or more; i only numbers the lines so that a
        // lost or swapped one would show.
        for (int i = 0; body.size() < 6000; ++i)
            body += QStringLiteral("Line %1: no-break\u00a0space, ünïcode ł € and more.\n").arg(i);
        body += QStringLiteral("last line without a break");
        Ui::click(notes.form, "cmdAddNote");
        Ui::type(notes.form, "txtNoteTitle", QStringLiteral("long"));
        notes.body_()->setPlainText(body); // as pasted
        notes.append(QStringLiteral("\ntyped"));
        body += QStringLiteral("\ntyped");
        Ui::click(notes.form, "cmdNotesSave");
        QVERIFY(test.messages.messages().isEmpty());
        QCOMPARE(storedNotes(test).at(0).value("z_Note").toString(), body);

        // Viewed and saved unchanged, it stays exactly as it was.
        notes.view(0);
        // Only line breaks are compared here, because Qt's toPlainText() turns no-break spaces
        // into ordinary ones. The exact comparison is made on the stored text below.
        QCOMPARE(notes.body().count(u'\n'), body.count(u'\n'));
        Ui::click(notes.form, "cmdNotesSave");
        QCOMPARE(storedNotes(test).at(0).value("z_Note").toString(), body);
    }

    void viewWithNothingSelectedSaysSo() {
        TestApp test;
        Notes notes(test);
        notes.add(QStringLiteral("a"), QStringLiteral("b"));
        // Needed because add() leaves the new note selected.
        notes.form.Form_Activate(); // a reload leaves no title selected
        Ui::click(notes.form, "cmdViewNote");
        QCOMPARE(test.messages.texts(), QStringList{"Please select an entry from the list."});
        QVERIFY(!notes.editorOpen());
        QVERIFY(notes.listShown());
        QCOMPARE(notes.mode(), QString());
    }

    void selectingMarksViewAndViewOpensTheNote() {
        TestApp test;
        Notes notes(test);
        notes.add(QStringLiteral("b"), QStringLiteral("second"));
        notes.add(QStringLiteral("a"), QStringLiteral("first\nline"));
        // Stopped by hand, so that finding it active after the click proves that the click started
        // it.
        notes.form.Timer4->stop();
        // Row 1 is "b": it was added first, but "a" sorts before it.
        Ui::clickRow(notes.form, "List6", 1);
        QCOMPARE(notes.viewColor(), Colors::BlinkRed);
        QVERIFY(!notes.editorOpen());
        QVERIFY(notes.form.Timer4->isActive()); // the click is input, as every click is
        // The list beside List6 has to follow the selection to the same row.
        QCOMPARE(Ui::selectedRow(notes.form, "List6support"), 1);

        Ui::click(notes.form, "cmdViewNote");
        QCOMPARE(notes.viewColor(), Colors::buttonFace());
        QVERIFY(notes.form.Timer4->isActive());
        QVERIFY(notes.editorOpen());
        QVERIFY(!notes.listShown());
        QCOMPARE(notes.mode(), QStringLiteral("EDIT"));
        QCOMPARE(notes.title(), QStringLiteral("b"));
        QCOMPARE(notes.body(), QStringLiteral("second"));
        QCOMPARE(notes.date(), NoteDate::today());

        // A changed title is stored, and the list shows it in its place, selected.
        Ui::type(notes.form, "txtNoteTitle", QStringLiteral("c"));
        Ui::click(notes.form, "cmdNotesSave");
        QVERIFY(notes.listShown());
        QCOMPARE(notes.list(), QStringList({"a", "c"}));
        QCOMPARE(Ui::selectedRow(notes.form, "List6"), 1);
        // The renamed note was added first and so has the lowest id, although the list shows it
        // second.
        QCOMPARE(storedNotes(test).at(0).value("z_Title").toString(), QStringLiteral("c"));

        // "Add" and "Delete" also give "View" its button face back.
        for (const char* button : {"cmdAddNote", "cmdDeleteNote"}) {
            Ui::clickRow(notes.form, "List6", 0);
            QCOMPARE(notes.viewColor(), Colors::BlinkRed);
            Ui::click(notes.form, button);
            QCOMPARE(notes.viewColor(), Colors::buttonFace());
            // Only "Delete" opens the confirmation; answering No closes it and keeps the note.
            if (notes.form.form3->isVisible())
                Ui::click(notes.form.form3->cmdNO);
            // "Add" has left an empty editor open; this brings back the list, whose row the next
            // round clicks.
            Ui::click(notes.form, "Command5");
        }
    }

    void cancelDiscardsAndTheSectionButtonReturnsToTheList() {
        TestApp test;
        Notes notes(test);
        notes.add(QStringLiteral("a"), QStringLiteral("stored"));
        notes.view(0);
        notes.fill(QStringLiteral("changed"), QStringLiteral("changed"));
        Ui::click(notes.form, "cmdNotesCancel");
        QVERIFY(!notes.editorOpen());
        QVERIFY(notes.listShown());
        // Cancelling also empties the boxes, so nothing of the dropped change is left in the
        // hidden editor.
        QCOMPARE(notes.title(), QString());
        QCOMPARE(notes.date(), QString());
        QCOMPARE(storedNotes(test).at(0).value("z_Note").toString(), QStringLiteral("stored"));
        // Viewing again shows the stored text, not the one typed before the cancel.
        notes.view(0);
        QCOMPARE(notes.body(), QStringLiteral("stored"));

        // The section is already open; its button closes the editor all the same. The note was not
        // changed, so there is nothing to ask about.
        Ui::click(notes.form, "Command5");
        QVERIFY(!notes.editorOpen());
        QVERIFY(notes.listShown());
        QCOMPARE(notes.body(), QString());
        // "Add" blinks only while there are no notes.
        QVERIFY(!Ui::find<QTimer>(notes.form, "Timer_Notes")->isActive());
    }

    void saveNeedsTitleAndNote_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::newRow("no title") << ""
                                  << "body";
        QTest::newRow("no note") << "title"
                                 << "";
    }
    void saveNeedsTitleAndNote() {
        QFETCH(QString, title);
        QFETCH(QString, body);
        TestApp test;
        Notes notes(test);
        notes.add(title, body);
        // The same message serves for either missing field, and there is just one.
        QCOMPARE(test.messages.texts(), QStringList{"Please enter a title and a note."});
        QVERIFY(storedNotes(test).isEmpty());
        QVERIFY(notes.editorOpen());
        QCOMPARE(notes.title(), title);
        QCOMPARE(notes.body(), body);
    }

    void deleteAsksWithBookNumberSix() {
        TestApp test;
        Notes notes(test);
        notes.add(QStringLiteral("keep"), QStringLiteral("1"));
        notes.add(QStringLiteral("gone"), QStringLiteral("2"));
        notes.form.Form_Activate(); // a reload leaves no title selected
        Ui::click(notes.form, "cmdDeleteNote");
        QCOMPARE(test.messages.texts(), QStringList{"Please select an entry from the list."});
        // "gone" sorts before "keep", so it is in row 0 although it was added second.
        Ui::clickRow(notes.form, "List6", 0);
        Ui::click(notes.form, "cmdDeleteNote");
        Form3& dialog = *notes.form.form3;
        // The dialog carries the book's number and the note's id in labels: 6 for notes, and 2
        // because "gone" was the second note added.
        QCOMPARE(dialog.lblList_id->text(), QStringLiteral("6"));
        QCOMPARE(dialog.lblSupport_ID->text(), QStringLiteral("2"));
        QCOMPARE(dialog.lblMessage->text(),
                 QStringLiteral("Are you sure you want to delete gone ?"));
        Ui::click(dialog.cmdYES);
        // Polled, as the list need not be up to date the moment the click returns.
        QTRY_COMPARE(notes.list(), QStringList{"keep"});
        QCOMPARE(storedNotes(test).size(), 1);
    }

    // The note was deleted while it was open: the save says so and keeps the editor.
    void saveWithNoRecordToWriteKeepsTheEditor() {
        TestApp test;
        Notes notes(test);
        notes.add(QStringLiteral("a"), QStringLiteral("b"));
        notes.view(0);
        // Removes the row behind the window's back while the editor still holds its id.
        test.execute(QStringLiteral("DELETE FROM tblNotes"));
        notes.append(QStringLiteral(" typed"));
        Ui::click(notes.form, "cmdNotesSave");
        QCOMPARE(test.messages.texts().size(), 1);
        QVERIFY(test.messages.texts().first().startsWith("There is no entry to save this to"));
        // The save must not add the note anew in place of the deleted one.
        QVERIFY(storedNotes(test).isEmpty());
        QVERIFY(notes.editorOpen());
        QCOMPARE(notes.body(), QStringLiteral("b typed"));
        QCOMPARE(notes.mode(), QStringLiteral("EDIT"));
    }

    void refusedWritesKeepEverythingTyped() {
        TestApp test;
        Notes notes(test);
        notes.add(QStringLiteral("a"), QStringLiteral("b"));
        // Makes SQLite refuse writes on the program's own connection while reads go on working, so
        // the save fails in the database and not in a check of the fields.
        test.app.dbConnection.execute(QStringLiteral("PRAGMA query_only = 1"));
        // Taken after the first note was stored and before the refused save, so the comparison at
        // the end covers that save alone.
        const QByteArray before = test.dataFileBytes();
        Ui::click(notes.form, "cmdAddNote");
        notes.fill(QStringLiteral("new"), QStringLiteral("typed\nbody"));
        Ui::click(notes.form, "cmdNotesSave");
        QCOMPARE(test.messages.messages().size(), 1);
        // SQLite's own wording; contains() allows for text around it.
        QVERIFY(test.messages.texts().first().contains("attempt to write a readonly database"));
        QVERIFY(notes.editorOpen());
        QCOMPARE(notes.body(), QStringLiteral("typed\nbody"));
        QCOMPARE(notes.mode(), QStringLiteral("ADD"));
        QCOMPARE(test.dataFileBytes(), before);
    }

    void typingRestartsTheInactivityCount() {
        TestApp test;
        Notes notes(test);
        Ui::click(notes.form, "cmdAddNote");
        for (const char* box : {"txtNoteTitle", "txtNotesNote"}) {
            // Stopped again for each box, or the typing in the first one would hide a second box
            // that does not restart it.
            notes.form.Timer4->stop();
            Ui::type(notes.form, box, QStringLiteral("x"));
            // Names the box in the failure, since both share this line.
            QVERIFY2(notes.form.Timer4->isActive(), box);
        }
    }
};

// Runs the private slots as tests; one with a partner ending in _data runs once for each row added
// there.
QTEST_MAIN(TestNotes)
#include "tst_notes.moc"
