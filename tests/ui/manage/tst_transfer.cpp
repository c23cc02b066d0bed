/*
 * Tests backup, export and import through the Manage section, with a scripted chooser standing in
 * for the file dialog. The chooser has to exist before a command is clicked; it hands over the
 * path it was given and records what it was asked for. The outcome is read from the recorded
 * messages, the files on disk and the list of the passwords book. Tests of a refused or stopped
 * command also check that the stored data has not changed.
 */
#include "data/db/DataFile.h"
#include "data/db/Recordset.h"
#include "support/ScriptedChooser.h"
#include "support/TestApp.h"
#include "support/Ui.h"
#include "ui/manage/FileChooser.h"
#include "ui/manage/ManageSection.h"
#include "ui/manage/PrintFeaturesPanel.h"
#include "ui/start/LoginFrame.h"
#include "ui/widgets/MessageBox.h"
#include "ui/window/Form4.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Object names of the buttons. The loops pass them on as failure messages too, so a failing check
// says which button it was.
const char* const Commands[] = {"cmdBackup", "cmdExportPasswords", "cmdImportPasswords"};

// COFFERLY_FIXTURES must be defined as a string literal by the build, because it is joined to the
// "/" at compile time.
QString fixture(const char* name) {
    return QStringLiteral(COFFERLY_FIXTURES "/") + QLatin1String(name);
}

// The title is bound as a parameter, so it may contain quotes. Called before the login, so that
// the row is there when the program reads its lists.
void addPasswordRow(TestApp& test, const QString& title) {
    test.execute(QStringLiteral("INSERT INTO tbl_A (z_c, z_d) VALUES (?, '')"), {title});
}

} // namespace

class TestTransferWindow : public QObject {
    Q_OBJECT

  private slots:
    void commandsAreReachedAfterTheLoginOnly() {
        TestApp test;
        // Added before the start, so that the login below has an account to accept.
        test.addAccount(QStringLiteral("alice"), QStringLiteral("Secret1"));
        Form4& form = test.start();
        QVERIFY(!Ui::find(form, "Command6")->isEnabled());
        // Before the login the buttons exist but are hidden, so they can be found by name.
        for (const char* name : Commands)
            QVERIFY2(!Ui::find(form, name)->isVisibleTo(&form), name);

        form.frameLogin->txtLoginName->setText(QStringLiteral("alice"));
        form.frameLogin->txtLoginPass->setText(QStringLiteral("Secret1"));
        Ui::click(form.frameLogin->cmdLogin);
        Ui::click(form, "Command6");
        for (const char* name : Commands) {
            QVERIFY2(Ui::shown(form, name), name);
            QVERIFY2(Ui::find(form, name)->isEnabled(), name);
        }
        // A panel covering the section hides them; entering Manage again shows them.
        form.frameManage->frameManageSub1->show();
        QVERIFY(!Ui::shown(form, "frameManageData"));
        Ui::click(form, "Command6");
        QVERIFY(Ui::shown(form, "frameManageData"));
        // The lock takes them away with the section.
        form.Timer4_Timer();
        QVERIFY(!Ui::shown(form, "cmdBackup"));
    }

    void backupOpensInPlaceOfTheDataFile() {
        // Declared outside the inner block, because the copy must outlive the program that made
        // it.
        QTemporaryDir keep;
        const QString copy = keep.filePath(QStringLiteral("copy.mdb"));
        {
            // The block ends the first program before the second one starts, leaving the copy as
            // the only link between them.
            TestApp test;
            addPasswordRow(test, QStringLiteral("Kept in the copy"));
            Form4& form = test.startLoggedIn();
            ScriptedChooser chooser(copy);
            Ui::click(form, "Command6");
            Ui::click(form, "cmdBackup");
            // The user is asked once, and for a place to save.
            QCOMPARE(chooser.purposes, QList<FileChooser::Purpose>{FileChooser::Purpose::Save});
            // The suggested name ends in the current date in ISO form, such as
            // cfdb-backup-2020-01-31.mdb.
            QVERIFY(chooser.suggestions.first().endsWith(
                QStringLiteral("cfdb-backup-%1.mdb")
                    .arg(QDate::currentDate().toString(Qt::ISODate))));
            QCOMPARE(test.messages.texts().size(), 1);
            QVERIFY(test.messages.texts().first().startsWith(
                QStringLiteral("The data file was backed up to ")));
        }
        TestApp restored;
        // QFile::copy() does not overwrite, so the new program's own file is removed first. Both
        // steps come before start(), which must find the copy in its place.
        QVERIFY(QFile::remove(restored.dataFilePath()));
        QVERIFY(QFile::copy(copy, restored.dataFilePath()));
        Form4& form = restored.start();
        // This program was given no account of its own. The login works because the copy brought
        // along the one made by startLoggedIn().
        form.frameLogin->txtLoginName->setText(QStringLiteral("alice"));
        form.frameLogin->txtLoginPass->setText(QStringLiteral("Secret1"));
        Ui::click(form.frameLogin->cmdLogin);
        Ui::click(form, "Command1");
        QCOMPARE(Ui::lines(form, "List1"), QStringList{"Kept in the copy"});
        QVERIFY(restored.messages.texts().isEmpty());
    }

    void backupOverTheDataFileIsRefused() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        // Read after the login, so that anything written while logging in does not count as a
        // change made by the backup.
        const QByteArray before = test.dataFileBytes();
        // The choice is the very file the program has open.
        ScriptedChooser chooser(test.dataFilePath());
        Ui::click(form, "Command6");
        Ui::click(form, "cmdBackup");
        QCOMPARE(test.messages.texts().size(), 1);
        QVERIFY(test.messages.texts().first().startsWith(
            QStringLiteral("The backup could not be made. The data file is unchanged.")));
        QVERIFY(test.messages.texts().first().contains(QStringLiteral("the data file in use")));
        QCOMPARE(test.dataFileBytes(), before);
    }

    void exportWarnsFirstAndWritesAnOwnerOnlyFile() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        Ui::click(form, "Command1");
        Ui::click(form, "cmdAddPassword");
        // The three values each need their own care in a CSV file: a comma, a letter outside ASCII
        // and a double quote.
        Ui::type(form, "txtURL", QStringLiteral("Bank, main"));
        Ui::type(form, "txtUserName", QStringLiteral("zoë"));
        Ui::type(form, "txtPassword", QStringLiteral("p\"w"));
        Ui::click(form, "cmdPasswordSave");
        const QString path = QDir(test.folder()).filePath(QStringLiteral("out.csv"));
        ScriptedChooser chooser(path);
        Ui::click(form, "Command6");

        // Answers the next question with no. The second export further down sets no answer and
        // goes ahead.
        MessageBox::setNextAnswer(false);
        Ui::click(form, "cmdExportPasswords");
        QCOMPARE(test.messages.texts().size(), 1);
        QVERIFY(test.messages.texts().first().contains(QStringLiteral("in plain text")));
        // The warning comes before the choice of a file, so a refusal leaves the chooser unasked
        // and no file behind.
        QVERIFY(chooser.purposes.isEmpty());
        QVERIFY(!QFile::exists(path));

        // Starts the count anew: message 0 is then the warning and message 1 the result.
        test.messages.clear();
        Ui::click(form, "cmdExportPasswords");
        QCOMPARE(test.messages.texts().size(), 2);
        QVERIFY(test.messages.texts().at(1).startsWith(
            QStringLiteral("Exported 1 entry of the passwords book to ")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The title is quoted for its comma, and the quote inside the password is doubled. The
        // last letter of the name is the two UTF-8 bytes C3 AB, lines end in CR LF, and the empty
        // URL and notes leave just their commas.
        QCOMPARE(file.readAll(),
                 QByteArray("Title,Username,Password,URL,Notes\r\n\"Bank, main\",zo\xc3\xab,"
                            "\"p\"\"w\",,\r\n"));
        // Keeps the read and write bits of group and others, none of which may be set. The owner's
        // bits are left out of the comparison.
        QCOMPARE(file.permissions() &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    void importShowsWhatWasLeftOutAndReloadsTheList() {
        TestApp test;
        addPasswordRow(test, QStringLiteral("Existing"));
        Form4& form = test.startLoggedIn();
        // Opens the book before the import, so that its list is already filled and has to be read
        // again to show the new entries.
        Ui::click(form, "Command1");
        ScriptedChooser chooser(fixture("keepassxc.csv"));
        Ui::click(form, "Command6");
        Ui::click(form, "cmdImportPasswords");
        QCOMPARE(chooser.purposes, QList<FileChooser::Purpose>{FileChooser::Purpose::Open});
        // The figures must add up: 2 imported, 0 already there and 1 left out make the 3 entries.
        // Lines are counted apart from entries, as 5 lines hold 3 entries and the column names.
        QCOMPARE(test.messages.texts(),
                 QStringList{
                     "Imported 2 entries from the KeePassXC CSV file into the passwords book.\n\n"
                     "The file's 5 lines hold 3 entries after the line of column names: 2 "
                     "imported, 0 already in the book, 1 left out.\n\n"
                     "Left out (1 entry):\nline 5: it has no user name\n\n"
                     "One-time password (TOTP) secrets have no place in the passwords book and "
                     "were not imported."});
        Ui::click(form, "Command1");
        // The entry that was there before stays, and the two imported ones follow it.
        QCOMPARE(Ui::lines(form, "List1"),
                 (QStringList{"Existing", "https://bank.example.com", "Mail"}));
    }

    void aFileThatCannotBeImportedChangesNothing() {
        TestApp test;
        addPasswordRow(test, QStringLiteral("Existing"));
        Form4& form = test.startLoggedIn();
        const QString path = QDir(test.folder()).filePath(QStringLiteral("other.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A well-formed CSV file whose column names are not those of a password export, so it is
        // the first line that gets it refused.
        file.write("Name,Phone\r\nBob,123\r\n");
        // Closed before the import, so that the content has reached the disk when the program
        // reads it.
        file.close();
        ScriptedChooser chooser(path);
        Ui::click(form, "Command6");
        Ui::click(form, "cmdImportPasswords");
        QCOMPARE(test.messages.texts().size(), 1);
        QVERIFY(test.messages.texts().first().startsWith(
            QStringLiteral("Nothing was imported: the passwords book is unchanged.\n\nThe first "
                           "line of the file does not name the columns")));
        // The message alone does not prove it, so the list is checked for entries as well.
        Ui::click(form, "Command1");
        QCOMPARE(Ui::lines(form, "List1"), QStringList{"Existing"});
    }

    // The window goes on while a long import works, so the lock can come: it stops the import,
    // which then stores nothing, and no progress window stays over the locked window.
    void theLockStopsAnImport() {
        TestApp test;
        addPasswordRow(test, QStringLiteral("Existing"));
        Form4& form = test.startLoggedIn();
        const QString path = QDir(test.folder()).filePath(QStringLiteral("many.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Title,Username,Password,URL,Notes\r\n");
        // Enough entries for the import to let the window work before it is done.
        for (int i = 0; i < 2000; ++i)
            file.write(QStringLiteral("Entry %1,user,pw,,\r\n").arg(i).toUtf8());
        file.close();
        ScriptedChooser chooser(path);
        Ui::click(form, "Command6");
        // Comes at the first moment the import lets the window work.
        QTimer::singleShot(0, &form, &Form4::Timer4_Timer);
        // Returns after the import has ended, so the checks below need no waiting.
        Ui::click(form, "cmdImportPasswords");

        QCOMPARE(test.messages.texts(),
                 QStringList{"The import was stopped: nothing was imported, and the passwords "
                             "book is unchanged."});
        QVERIFY(form.frameLogin->isVisible());
        // A progress window would be a top-level widget of its own, so every one except the form
        // must be hidden or gone.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(window == &form || !window->isVisible(), qPrintable(window->objectName()));
        // Counts the rows in the table itself. One row is the entry from before, so no part of the
        // 2000 was kept.
        Recordset rows(test.app.dbConnection, QStringLiteral("SELECT count(*) AS n FROM tbl_A"));
        QCOMPARE(rows.integer(QStringLiteral("n")), 1);
    }

    void cancellingTheChoiceDoesNothing() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        // The chooser hands back a null path, as for a choice that was cancelled.
        ScriptedChooser chooser{QString()};
        Ui::click(form, "Command6");
        // Export is left out because it warns before it asks for a file, and that message would
        // break the check for none.
        for (const char* name : {"cmdBackup", "cmdImportPasswords"})
            Ui::click(form, name);
        // Both commands did ask for a file, so the silence checked next comes from the cancelled
        // choice and not from a click that did nothing.
        QCOMPARE(chooser.purposes.size(), 2);
        QVERIFY(test.messages.texts().isEmpty());
    }
};

QTEST_MAIN(TestTransferWindow)
#include "tst_transfer.moc"
