/*
 * Drives the program's screens from the keyboard and checks, by object name, which control has the
 * focus after each step. A test builds its own TestApp, has Screens::open bring up a screen by
 * name, sends keys, clicks or text through Ui, and reads the result back with focusName(). The Tab
 * rounds go through walk(), which collects names step by step so that a whole round can be
 * compared as one list. Expected names sit in the _data tables, so a control that is renamed,
 * added or moved on a screen has to be changed there too. Tests share only the constant list of
 * section buttons, and no state passes from one to the next.
 */
#include "support/TestApp.h"
#include "support/Ui.h"
#include "ui/window/Screens.h"

#include "ui/start/AgreementFrame.h"
#include "ui/start/LoginFrame.h"
#include "ui/start/UserSetUpFrame.h"
#include "ui/window/Form4.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>

namespace {

// The order is that of the positions on the window, not of the numbers in the names: Command7 is
// the fifth stop and Command5 the sixth. Screens that show the section buttons start their
// expected round with these eight.
const QStringList SectionButtons = {"Command1", "Command2", "Command3", "Command4",
                                    "Command7", "Command5", "Command6", "Command8"};

// Qt reports no focus widget when no window of the program has the keyboard. The placeholder turns
// that case into a readable mismatch instead of a null dereference.
QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

// The names Tab (or Shift+Tab) passes through from the control with the focus, once round.
QStringList walk(int steps, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The name is taken before the key is pressed, so the first entry is the control the walk
    // started from. One more Tab follows the last name recorded, which leaves the focus one stop
    // beyond the end of the returned list.
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        names << focusName();
        Ui::press(Qt::Key_Tab, modifiers);
    }
    return names;
}

// Takes the list by value, so the caller's order stays as it was and can still be used after the
// call.
QStringList reversed(QStringList names) {
    std::reverse(names.begin(), names.end());
    return names;
}

} // namespace

// Qt Test runs the private slots and feeds each one the rows of the slot with the same name plus
// _data, where there is one. The one test object serves all rows, and it has no fields that could
// carry anything over.
class TestFocusOrder : public QObject {
    Q_OBJECT

  private slots:
    // Top to bottom and left to right: the section buttons row by row, then the section's list
    // column, then its detail frame; the maker's link at the bottom last. Hidden and covered
    // controls are never in the round.
    void tabFollowsWhatIsShown_data() {
        // Values are streamed into a row in the order of these columns, and the QFETCH names and
        // types in the test must match them.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("order");
        // A list of one, so that it can be appended with + to the rounds that end in the link.
        const QStringList link = {"Label48"};
        QTest::newRow("login") << QStringLiteral("login")
                               << QStringList{"txtLoginName", "txtLoginPass", "cmdLogin",
                                              "Command13", "Label48"};
        // cmdAgreementNext is not expected here: it joins only once chkAgree is ticked, which
        // firstRunLeadsFromBoxToBox does.
        QTest::newRow("agreement") << QStringLiteral("agreement")
                                   << QStringList{"txtLegal", "chkAgree", "cmdAgreementCancel"};
        // Cancel comes before Save, so from txtEmail it takes two Tabs to reach Save.
        // firstRunLeadsFromBoxToBox relies on this.
        QTest::newRow("profile") << QStringLiteral("profile")
                                 << QStringList{"txtSetUserName",        "txtSetUserPass",
                                                "txtSetUserConfirmPass", "txtEmail",
                                                "cmdSetUserCancel",      "cmdSetUserSave"};
        QTest::newRow("splash") << QStringLiteral("splash") << SectionButtons + link;
        // List column and detail frame are on show together in this book, so both belong to the
        // round: 8 section buttons, 4 stops in the list column, 9 in the detail frame and the link
        // make 22.
        QTest::newRow("passwords editor") << QStringLiteral("passwords editor")
                                          << SectionButtons +
                                                 QStringList{"txtFind1",
                                                             "List1",
                                                             "cmdAddPassword",
                                                             "cmdDeletePassword",
                                                             "txtURL",
                                                             "cmdCopyUserName",
                                                             "txtUserName",
                                                             "cmdPassCopy",
                                                             "txtPassword",
                                                             "cmdRevealPassword",
                                                             "cmdGeneratePassword",
                                                             "txtPasswordComment",
                                                             "cmdPasswordSave"} +
                                                 link;
        QTest::newRow("phones editor") << QStringLiteral("phones editor")
                                       << SectionButtons +
                                              QStringList{"txtFind2",
                                                          "List2",
                                                          "cmdAddPhone",
                                                          "cmdDeletePhone",
                                                          "txtPhoneDescription",
                                                          "txtPhone",
                                                          "txtPhoneComments",
                                                          "cmdPhoneSave"} +
                                              link;
        QTest::newRow("e-mails editor")
            << QStringLiteral("e-mails editor")
            << SectionButtons + QStringList{"txtFind3",         "List3",         "cmdEmailAdd",
                                            "cmdEmailDelete",   "txtEmailTitle", "txtEmailAddress",
                                            "txtEmailComments", "cmdEmailSave"} +
                   link;
        // With no editor open, the section adds just its list column. The same holds for the notes
        // and addresses rows below.
        QTest::newRow("business cards") << QStringLiteral("business cards")
                                        << SectionButtons +
                                               QStringList{"txtFind5", "List5", "cmdAddBusiness",
                                                           "cmdEditBusiness", "cmdDeleteBusiness"} +
                                               link;
        QTest::newRow("notes") << QStringLiteral("notes")
                               << SectionButtons +
                                      QStringList{"txtFind6", "List6", "cmdAddNote", "cmdViewNote",
                                                  "cmdDeleteNote"} +
                                      link;
        QTest::newRow("addresses")
            << QStringLiteral("addresses")
            << SectionButtons + QStringList{"txtFind4",         "List4",
                                            "cmdAddressesAdd",  "cmdEditAddress",
                                            "cmdAddressDelete", "cmdPrintLabels",
                                            "cmdPrintEnvelope"} +
                   link;
        // This editor takes the place of the list column: txtFind4, List4 and their buttons are
        // absent, so one of them still reachable by Tab fails the row.
        QTest::newRow("addresses editor")
            << QStringLiteral("addresses editor")
            << SectionButtons +
                   QStringList{"txtAddressTitle", "txtAddressFName",   "txtAddressStreet",
                               "txtAddressCity",  "txtAddressState",   "txtAddressCountry",
                               "txtAddressZIP",   "txtAddressComment", "cmdAddress_Cancel",
                               "cmdAddress_Save"} +
                   link;
        QTest::newRow("business cards editor")
            << QStringLiteral("business cards editor")
            << SectionButtons +
                   // Down the left column, then down the right one.
                   QStringList{"txtBusinessFName",      "txtBusinessTitle",   "txtBusinessCompany",
                               "txtBusinessStreet",     "txtBusinessCity",    "txtBusinessState",
                               "txtBusinessZIP",        "txtBusinessLName",   "txtBusinessSuffix",
                               "txtBusinessSubTitle",   "txtBusinessPhone",   "txtBusinessFax",
                               "txtBusinessCell",       "txtBusinessEmail",   "txtBusinessComment",
                               "cmdBusinessCancelEdit", "cmdBusinessSaveEdit"} +
                   link;
        // txtNotesNote is a multi-line box. If it kept Tab for itself, the walk would stay there
        // and repeat its name instead of reaching cmdNotesCancel.
        QTest::newRow("notes editor")
            << QStringLiteral("notes editor")
            << SectionButtons +
                   QStringList{"txtNoteTitle", "txtNotesNote", "cmdNotesCancel", "cmdNotesSave"} +
                   link;
        // Nothing of the passwords section, such as txtFind1 or List1, is expected, so the row
        // fails if a control underneath still takes the focus.
        QTest::newRow("manage over passwords")
            << QStringLiteral("manage over passwords")
            << SectionButtons +
                   QStringList{"cmdPrintControl",    "cmdProfile",         "cmdBackup",
                               "cmdExportPasswords", "cmdImportPasswords", "cmdPasswordHealth",
                               "cmdImportContacts",  "cmdExportContacts"} +
                   link;
        // spnFirstLabel is off while one label per page is chosen.
        QTest::newRow("print features") << QStringLiteral("print features")
                                        << SectionButtons +
                                               QStringList{"txtAddLabelWidth",
                                                           "txtAddLabelHeight",
                                                           "chkPrintAllLabels",
                                                           "cboLabelSheet",
                                                           "Text4",
                                                           "Text5",
                                                           "Text6",
                                                           "txtAddEnvelopeWidth",
                                                           "txtAddEnvelopeHeight",
                                                           "chkIncludeReturnAddress",
                                                           "cmdPrintSettingCancel",
                                                           "cmdPrintSettingSave"} +
                                               link;
        // This row and the next are the same page in two states. Here it has three stops of its
        // own; while editing it has ten, because the credential boxes, cmdGenerateNewPassword,
        // Command11 and Command12 join in between and after.
        QTest::newRow("security") << QStringLiteral("security")
                                  << SectionButtons +
                                         QStringList{"chkChangeUserPass",
                                                     "cmdRevealProfilePassword",
                                                     "chkSealDataFile"} +
                                         link;
        QTest::newRow("security editing") << QStringLiteral("security editing")
                                          << SectionButtons +
                                                 QStringList{"chkChangeUserPass",
                                                             "Text1",
                                                             "Text2",
                                                             "cmdRevealProfilePassword",
                                                             "cmdGenerateNewPassword",
                                                             "Text7",
                                                             "Text3",
                                                             "chkSealDataFile",
                                                             "Command11",
                                                             "Command12"} +
                                                 link;
        // The question is a window of its own, so neither the section buttons nor the link can be
        // reached from it.
        QTest::newRow("delete question")
            << QStringLiteral("delete question") << QStringList{"cmdNO", "cmdYES"};
    }
    void tabFollowsWhatIsShown() {
        QFETCH(QString, screen);
        QFETCH(QStringList, order);
        TestApp test;
        QWidget& window = Screens::open(test, screen);
        Ui::find(window, qPrintable(order.first()))->setFocus(Qt::OtherFocusReason);
        // One step more than there are names proves that the round closes. For the login, 5 names
        // give 6 steps, from txtLoginName through Label48 back to txtLoginName. A missing or extra
        // stop shifts the names after it and fails the comparison.
        QCOMPARE(walk(order.size() + 1), order + order.mid(0, 1));
        const QStringList back = reversed(order);
        // The focus has to be set again, because the forward walk ended on the second control of
        // the order. The backward round starts from the last control and must give the same names
        // in reverse, so each link of the chain is checked in both directions.
        Ui::find(window, qPrintable(back.first()))->setFocus(Qt::OtherFocusReason);
        QCOMPARE(walk(order.size() + 1, Qt::ShiftModifier), back + back.mid(0, 1));
    }

    // Each screen starts in its first box.
    void screensStartInTheirFirstBox_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("first");
        QTest::newRow("login") << QStringLiteral("login") << QStringLiteral("txtLoginName");
        // The start is not the first Tab stop here: txtLegal comes first in the round, but the
        // focus begins on the box to tick.
        QTest::newRow("agreement") << QStringLiteral("agreement") << QStringLiteral("chkAgree");
        QTest::newRow("profile") << QStringLiteral("profile") << QStringLiteral("txtSetUserName");
        QTest::newRow("after the login") << QStringLiteral("splash") << QStringLiteral("Command1");
        // In the editors the first box means the first field of the detail, well into the round:
        // txtPhoneDescription is stop 13, after 8 section buttons and 4 stops in the list column.
        QTest::newRow("phones, Add")
            << QStringLiteral("phones editor") << QStringLiteral("txtPhoneDescription");
        QTest::newRow("e-mails, Add")
            << QStringLiteral("e-mails editor") << QStringLiteral("txtEmailTitle");
        QTest::newRow("addresses, Add")
            << QStringLiteral("addresses editor") << QStringLiteral("txtAddressTitle");
        QTest::newRow("business cards, Add")
            << QStringLiteral("business cards editor") << QStringLiteral("txtBusinessFName");
        QTest::newRow("notes, Add")
            << QStringLiteral("notes editor") << QStringLiteral("txtNoteTitle");
        QTest::newRow("delete question")
            << QStringLiteral("delete question") << QStringLiteral("cmdNO");
    }
    void screensStartInTheirFirstBox() {
        QFETCH(QString, screen);
        QFETCH(QString, first);
        TestApp test;
        // The test never sets the focus itself, so the name compared is what opening the screen
        // left behind.
        Screens::open(test, screen);
        QCOMPARE(focusName(), first);
    }

    // "Edit" and "View" open the editor on the selected record, in its first field.
    void editStartsInTheFirstField_data() {
        // The rows are the books that open their editor with a button of its own. Qt Test stores a
        // plain literal streamed into a QString column as a QString, so these rows need no
        // QStringLiteral.
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("first");
        QTest::newRow("addresses") << "Command4"
                                   << "List4"
                                   << "cmdEditAddress"
                                   << "txtAddressTitle";
        QTest::newRow("business cards") << "Command7"
                                        << "List5"
                                        << "cmdEditBusiness"
                                        << "txtBusinessFName";
        QTest::newRow("notes") << "Command5"
                               << "List6"
                               << "cmdViewNote"
                               << "txtNoteTitle";
    }
    void editStartsInTheFirstField() {
        QFETCH(QString, section);
        QFETCH(QString, list);
        QFETCH(QString, edit);
        QFETCH(QString, first);
        TestApp test;
        // The cast is unchecked, so it holds only for screen names for which Screens::open returns
        // the main window.
        auto& form = static_cast<Form4&>(Screens::open(test, QStringLiteral("splash")));
        Screens::addRecords(form);
        Ui::click(form, qPrintable(section));
        // A row has to be selected before the button is pressed, since the editor opens on the
        // selected record.
        Ui::clickRow(form, qPrintable(list), 0);
        // The button is worked by focus and Return rather than by a click, so the test covers a
        // user who never touches the mouse, and the focus has to move from the button into the
        // editor.
        Ui::find(form, qPrintable(edit))->setFocus(Qt::TabFocusReason);
        Ui::press(Qt::Key_Return);
        QCOMPARE(focusName(), first);
        // The right box alone would not prove that the record was loaded: a blank editor would
        // also start there. The text "Entry" comes from the records that addRecords stored.
        QCOMPARE(Ui::find<QLineEdit>(form, qPrintable(first))->text(), QStringLiteral("Entry"));
        QVERIFY(test.messages.texts().isEmpty());
    }

    // Opens the list screen and presses Add itself, so the focus seen is the direct result of that
    // click.
    void passwordsAddStartsInTheTitle() {
        TestApp test;
        auto& form = static_cast<Form4&>(Screens::open(test, QStringLiteral("passwords")));
        Ui::click(form, "cmdAddPassword");
        QCOMPARE(focusName(), QStringLiteral("txtURL"));
    }

    // The next screen of the first run, and the login after it, start in their first box too.
    void firstRunLeadsFromBoxToBox() {
        TestApp test;
        auto& form = static_cast<Form4&>(Screens::open(test, QStringLiteral("agreement")));
        // The agreement starts on chkAgree, so Space ticks it. That makes cmdAgreementNext
        // available and moves the focus onto it, ready for the Return below.
        Ui::press(Qt::Key_Space);
        QCOMPARE(focusName(), QStringLiteral("cmdAgreementNext"));
        Ui::press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtSetUserName"));
        // A password rated Fair or better: a weaker one is questioned before it is stored.
        const QString password = QStringLiteral("lantern harbor 92");
        // The texts are in the Tab order of the boxes: user name, password, confirmation, e-mail.
        // The password stands twice because the confirmation must match it.
        for (const QString& text :
             {QStringLiteral("carol"), password, password, QStringLiteral("c@example.org")}) {
            // The target is looked up anew on each pass instead of by name, so a Tab that went
            // astray would put the text in the wrong box and the checks below would fail.
            Ui::type(QApplication::focusWidget(), text);
            Ui::press(Qt::Key_Tab);
        }
        QCOMPARE(focusName(), QStringLiteral("cmdSetUserCancel"));
        Ui::press(Qt::Key_Tab);
        Ui::press(Qt::Key_Return);
        // isHidden() is true only if the frame itself was hidden. Testing for not visible would
        // also pass if just a parent were out of sight.
        QVERIFY(form.frameUserSetUp->isHidden());
        QCOMPARE(focusName(), QStringLiteral("txtLoginName"));
        QVERIFY(test.messages.texts().isEmpty());
        QVERIFY(!test.exitCode);
    }

    // Tab leaves a multi-line box as it leaves a single-line one; what was typed stays as typed.
    void tabLeavesMultiLineBoxes_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("previous");
        QTest::newRow("password comment") << "passwords editor"
                                          << "txtPasswordComment"
                                          << "cmdPasswordSave"
                                          << "cmdGeneratePassword";
        QTest::newRow("phone comment") << "phones editor"
                                       << "txtPhoneComments"
                                       << "cmdPhoneSave"
                                       << "txtPhone";
        QTest::newRow("e-mail comment") << "e-mails editor"
                                        << "txtEmailComments"
                                        << "cmdEmailSave"
                                        << "txtEmailAddress";
        QTest::newRow("address comment") << "addresses editor"
                                         << "txtAddressComment"
                                         << "cmdAddress_Cancel"
                                         << "txtAddressZIP";
        QTest::newRow("note body") << "notes editor"
                                   << "txtNotesNote"
                                   << "cmdNotesCancel"
                                   << "txtNoteTitle";
        // txtLegal is the first stop of its round, so Shift+Tab wraps to the last one,
        // cmdAgreementCancel.
        QTest::newRow("agreement") << "agreement"
                                   << "txtLegal"
                                   << "chkAgree"
                                   << "cmdAgreementCancel";
    }
    void tabLeavesMultiLineBoxes() {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        QFETCH(QString, next);
        QFETCH(QString, previous);
        TestApp test;
        QWidget& window = Screens::open(test, screen);
        auto* multi = Ui::find<QPlainTextEdit>(window, qPrintable(box));
        multi->setFocus(Qt::OtherFocusReason);
        // A read-only box takes no typing, so it is tested with the text it already holds. The
        // others get a line break as well, to show that an entry of several lines survives.
        if (!multi->isReadOnly())
            Ui::type(multi, QStringLiteral("a\nb"));
        // Taken after the typing and before the first Tab, so the comparison at the end covers
        // just what the two Tab presses might change, whatever the box held at the start.
        const QString typed = multi->toPlainText();
        Ui::press(Qt::Key_Tab);
        QCOMPARE(focusName(), next);
        // The first Tab has moved on to the next control. Without going back, Shift+Tab would only
        // return to the box itself, for example from cmdPasswordSave to txtPasswordComment rather
        // than to cmdGeneratePassword.
        multi->setFocus(Qt::OtherFocusReason);
        Ui::press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusName(), previous);
        QCOMPARE(multi->toPlainText(), typed);
        // A QPlainTextEdit inserts a tab character on Tab unless it is told to pass the focus on,
        // so this is the trace that a kept Tab would leave.
        QVERIFY(!multi->toPlainText().contains(u'\t'));
    }
};

// Creates the QApplication that the focus calls need, then runs the slots. The moc include below
// has to stay, because a Q_OBJECT class defined in a .cpp file gets its meta-object code from
// there.
QTEST_MAIN(TestFocusOrder)
#include "tst_focusorder.moc"
