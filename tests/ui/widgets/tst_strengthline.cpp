/*
 * Checks the line that rates a password beside the box it is typed in, and the question asked
 * before a weak one is saved. reach() takes a started program to one of the screens in Places by
 * the user's own clicks; the tests then type and read the line's text, accessible name and colour.
 * The rating comes from an estimator, but a generated password counts for at least its bits while
 * the box still holds it unchanged. The save tests set the answer to the question beforehand, then
 * compare the recorded messages with what was stored.
 */
#include "support/TestApp.h"
#include "support/Ui.h"

#include "data/db/DbConnection.h"
#include "data/db/Recordset.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/PasswordGeneratorDialog.h"
#include "ui/widgets/StrengthLine.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>

namespace {

// These two lie far apart on the scale: Weakest rates Very weak and Phrase rates Strong, so a line
// that failed to follow the box would show.
const QString Weakest = QStringLiteral("password");
const QString Phrase = QStringLiteral("correct horse battery staple");
// Eight digits that read as a date: the estimator alone rates them Weak.
const QString DrawnLikeADate = QStringLiteral("19851223");
// The rating word comes straight after this, so a test can append "Weak" to check the word as
// well.
const QString WarningStart = QStringLiteral("This password is rated ");

// Where a password is typed, reached as the user reaches it: the window, the box and its line.
struct Place {
    // The name labels the test row and is also what reach() compares; box and line are object
    // names looked up in the window.
    QString name;
    const char* box;
    const char* line;
};

const QList<Place> Places = {
    {"passwords editor", "txtPassword", "lblPasswordStrength"},
    {"credentials panel", "Text2", "lblProfilePasswordStrength"},
    {"set-up screen", "txtSetUserPass", "lblSetUserPassStrength"},
};

// The test must not have been started yet, as this starts it. The form belongs to the test, so the
// reference is good only while the test lives.
Form4& reach(TestApp& test, const QString& place) {
    // This screen comes before any login: a dated row and no account lead the start to the
    // profile. The date has to be in the file before start() picks the route.
    if (place == QLatin1String("set-up screen")) {
        test.execute(QStringLiteral("UPDATE tblLogonInfo SET z_download_date = ?"),
                     {QStringLiteral("2026-01-01T10:00:00")});
        return test.start();
    }
    Form4& form = test.startLoggedIn();
    if (place == QLatin1String("passwords editor")) {
        Ui::click(form, "Command1");
        Ui::click(form, "cmdAddPassword");
    } else {
        // Any name other than the two tested above ends up here, so a new place needs a branch of
        // its own.
        Ui::click(form, "Command6");
        Ui::click(form, "cmdProfile");
        Ui::click(form, "chkChangeUserPass");
    }
    return form;
}

// Counts through a connection of its own, so the result is what the data file holds and not what
// the window believes. A fresh file counts 1.
qsizetype logonRows(TestApp& test) {
    DbConnection db;
    db.open(test.dataFilePath(), test.app.settings.databasePassword);
    return Recordset(db, QStringLiteral("SELECT * FROM tblLogonInfo")).recordCount();
}

// Fills in every field and gives the same password twice, so that its strength is the only thing
// left to question.
void fillProfile(Form4& form, const QString& password) {
    Ui::type(form, "txtSetUserName", QStringLiteral("carol"));
    Ui::type(form, "txtSetUserPass", password);
    Ui::type(form, "txtSetUserConfirmPass", password);
    Ui::type(form, "txtEmail", QStringLiteral("c@example.org"));
}

} // namespace

class TestStrengthLine : public QObject {
    Q_OBJECT

  private slots:
    void everyPasswordBoxRatesAsTheUserTypes_data() {
        QTest::addColumn<int>("place");
        // The row carries an index into Places, as an int needs no registration as a test data
        // type.
        for (int i = 0; i < Places.size(); ++i)
            QTest::newRow(qPrintable(Places.at(i).name)) << i;
    }
    void everyPasswordBoxRatesAsTheUserTypes() {
        QFETCH(int, place);
        const Place& at = Places.at(place);
        TestApp test;
        Form4& form = reach(test, at.name);
        auto* line = Ui::find<QLabel>(form, at.line);
        QVERIFY(line->isVisibleTo(&form));

        Ui::type(form, at.box, Weakest);
        QCOMPARE(line->text(), QStringLiteral("Very weak: less than a second to guess offline"));
        QCOMPARE(line->accessibleName(), QStringLiteral("Password strength: Very weak"));
        QCOMPARE(line->accessibleDescription(), line->text());
        // Kept to show later that the colour changes with the rating, without fixing which colours
        // are used.
        const QColor weakColor = line->palette().color(QPalette::WindowText);

        // Key by key: the line follows every keystroke.
        auto* box = Ui::find<QLineEdit>(form, at.box);
        box->clear();
        QStringList seen;
        // The list gets one entry for each of the 28 keys: the first rates "c" alone, the last the
        // whole phrase.
        for (const QChar c : Phrase) {
            QTest::keyClick(box, c.toLatin1());
            seen << line->accessibleName();
        }
        QCOMPARE(seen.first(), QStringLiteral("Password strength: Very weak"));
        QCOMPARE(seen.last(), QStringLiteral("Password strength: Strong"));
        QVERIFY(line->text().startsWith(QStringLiteral("Strong: ")));
        QVERIFY(line->palette().color(QPalette::WindowText) != weakColor);

        box->clear();
        // An empty box has no rating, not the lowest one: the text goes blank and the accessible
        // name loses its word.
        QCOMPARE(line->text(), QString());
        QCOMPARE(line->accessibleName(), QStringLiteral("Password strength"));
    }

    // A viewed record's stored password is rated like a typed one.
    void aViewedRecordIsRated() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        Ui::click(form, "Command1");
        Ui::click(form, "cmdAddPassword");
        Ui::type(form, "txtURL", QStringLiteral("Mail"));
        Ui::type(form, "txtUserName", QStringLiteral("anna"));
        Ui::type(form, "txtPassword", Weakest);
        Ui::click(form, "cmdPasswordSave");
        // Starting another entry empties the box and the line, so the rating found after the click
        // on the row can come only from the stored record.
        Ui::click(form, "cmdAddPassword");
        QCOMPARE(Ui::find<QLabel>(form, "lblPasswordStrength")->text(), QString());
        Ui::clickRow(form, "List1", 0);
        QCOMPARE(Ui::find<QLabel>(form, "lblPasswordStrength")->accessibleName(),
                 QStringLiteral("Password strength: Very weak"));
    }

    // While the box holds the generator's draw it is rated by the draw's bits at least; once the
    // user changes it, by the estimator alone.
    void aDrawnPasswordIsNeverRatedBelowItsBits() {
        // The box is declared before the line that watches it: locals are destroyed in reverse
        // order, so the line goes first.
        QLineEdit box;
        StrengthLine line(QStringLiteral("line"), &box, QRect(), nullptr);
        // Each digit is one of ten, worth about 3.32 bits, so eight give about 26.6. That is
        // enough for Fair, where the estimator alone says Weak.
        const double eightDigits = 8 * std::log2(10.0);
        line.setGenerated(DrawnLikeADate, eightDigits);
        QCOMPARE(box.text(), DrawnLikeADate);
        QCOMPARE(line.strength().word(), QStringLiteral("Fair"));
        QVERIFY(line.text().startsWith(QStringLiteral("Fair: ")));
        // One digit more and then back again: the text equals the draw once more, but the first
        // change has already ended its claim to the bits.
        box.setText(DrawnLikeADate + u'0');
        box.setText(DrawnLikeADate);
        QCOMPARE(line.strength().word(), QStringLiteral("Weak"));
        // The same draw handed over twice stays rated by its bits.
        line.setGenerated(DrawnLikeADate, eightDigits);
        // QLineEdit sends no textChanged when it is given the text it already holds, so the bits
        // must survive a second call that brings no such signal.
        line.setGenerated(DrawnLikeADate, eightDigits);
        QCOMPARE(line.strength().word(), QStringLiteral("Fair"));
    }

    // The generator's own line names the draw with the word the box's line shows.
    void theGeneratorsDrawKeepsItsBitsInTheBox() {
        TestApp test;
        Form4& form = reach(test, QStringLiteral("passwords editor"));
        Ui::click(form, "cmdGeneratePassword");
        auto* dialog = form.findChild<PasswordGeneratorDialog*>();
        QVERIFY(dialog);
        // With these three off the draw is made of digits: eight of them give the 26.6 bits that
        // the dialog rounds to 27.
        for (QCheckBox* box : {dialog->chkUpper, dialog->chkLower, dialog->chkSymbols})
            box->setChecked(false);
        dialog->spnLength->setValue(8);
        QCOMPARE(dialog->lblStrength->text(), QStringLiteral("27 bits (Fair)"));
        Ui::click(dialog->cmdUse);
        auto* line = Ui::find<QLabel>(form, "lblPasswordStrength");
        // The draw is random and the estimator may rate it higher than its bits do, so the test
        // rules out the two words below Fair instead of expecting one word.
        QVERIFY2(!line->text().startsWith(QStringLiteral("Very weak")) &&
                     !line->text().startsWith(QStringLiteral("Weak")),
                 qPrintable(line->text()));
    }

    void setUpQuestionsAPasswordBelowFair_data() {
        // useAnyway is the answer given to the question, asked whether the question must appear,
        // and stored whether the account must be saved. "x" with the answer false is asked about
        // and not stored.
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("useAnyway");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("stored");
        QTest::newRow("one letter, kept") << "x" << true << true << true;
        QTest::newRow("one letter, taken back") << "x" << false << true << false;
        QTest::newRow("a date, taken back") << "1991-12-25" << false << true << false;
        QTest::newRow("Fair or better") << "lantern harbor 92" << false << false << true;
    }
    void setUpQuestionsAPasswordBelowFair() {
        QFETCH(QString, password);
        QFETCH(bool, useAnyway);
        QFETCH(bool, asked);
        QFETCH(bool, stored);
        TestApp test;
        Form4& form = reach(test, QStringLiteral("set-up screen"));
        fillProfile(form, password);
        // The answer has to be ready before the click, because the question is put and answered
        // while the click is being handled.
        MessageBox::setNextAnswer(useAnyway);
        Ui::click(form, "cmdSetUserSave");
        QCOMPARE(test.messages.texts().size(), asked ? 1 : 0);
        if (asked)
            QVERIFY2(test.messages.texts().first().startsWith(WarningStart),
                     qPrintable(test.messages.texts().first()));
        // The fresh file's own row counts as 1, so a saved account makes it 2.
        QCOMPARE(logonRows(test), stored ? 2 : 1);
        // A refused save leaves the user on the set-up screen with the typed password still in its
        // box.
        QCOMPARE(Ui::shown(form, "frameUserSetUp"), !stored);
        QCOMPARE(Ui::find<QLineEdit>(form, "txtSetUserPass")->text(), password);
    }

    // The new password is questioned, not an unchanged one stored before.
    void credentialsQuestionANewPasswordBelowFair() {
        TestApp test;
        Form4& form = reach(test, QStringLiteral("credentials panel"));
        Ui::type(form, "Text1", QStringLiteral("carol"));
        // Only the user name changes here. Text3 confirms the password already stored, so the save
        // goes through without a question.
        Ui::type(form, "Text3", QStringLiteral("Secret1"));
        Ui::click(form, "Command12");
        QVERIFY(test.messages.texts().isEmpty());
        QCOMPARE(form.context().accounts().lastAccount()->userName, QStringLiteral("carol"));

        Ui::click(form, "chkChangeUserPass");
        Ui::type(form, "Text2", QStringLiteral("hunter2"));
        Ui::type(form, "Text3", QStringLiteral("hunter2"));
        // Answering no must keep the old password in the account while the box keeps the new one
        // for another try.
        MessageBox::setNextAnswer(false);
        Ui::click(form, "Command12");
        QCOMPARE(test.messages.texts().size(), 1);
        QVERIFY(test.messages.texts().first().startsWith(WarningStart + QStringLiteral("Weak")));
        QCOMPARE(form.context().accounts().lastAccount()->password, QStringLiteral("Secret1"));
        QCOMPARE(Ui::find<QLineEdit>(form, "Text2")->text(), QStringLiteral("hunter2"));

        // No answer is set this time and the save goes through: the false above served for one
        // question only. The second message shows that the same password is questioned again at
        // each try.
        Ui::click(form, "Command12");
        QCOMPARE(test.messages.texts().size(), 2);
        QCOMPARE(form.context().accounts().lastAccount()->password, QStringLiteral("hunter2"));
    }
};

QTEST_MAIN(TestStrengthLine)
#include "tst_strengthline.moc"
