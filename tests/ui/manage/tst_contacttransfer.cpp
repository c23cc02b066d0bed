/*
 * Drives contact import and export from the Manage section as a user would, with the file dialogs
 * answered by a script, and checks the messages, the lists and the bytes of the data file. The
 * click that starts an import returns only when the import is over, so anything meant to happen in
 * between, in the choice dialog or during the progress, must be set up as a timer before that
 * click. ScriptedChooser and MessageBox::setNextAnswer act through static calls and not through
 * the window, which is why the chooser's script is cleared again when its object goes.
 */
#include "support/TestApp.h"
#include "support/Ui.h"
#include "ui/manage/ContactImportDialog.h"
#include "ui/manage/FileChooser.h"
#include "ui/widgets/MessageBox.h"
#include "ui/window/Form4.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The macro must expand to a string literal, since it is joined with the next one at compile time.
// The file's existence is not checked here.
QString fixture(const char* name) {
    return QStringLiteral(COFFERLY_FIXTURES "/vcard/") + QLatin1String(name);
}

// Answers every file dialog with the path while it lives.
class ScriptedChooser {
  public:
    // The path is captured by value, so the script stays valid after the argument is gone. It
    // ignores the purpose, which lets one class serve both opening and saving.
    explicit ScriptedChooser(const QString& path) {
        FileChooser::setScript(
            [path](FileChooser::Purpose, const QString&, const QString&) { return path; });
    }
    // Runs also when a failed check leaves the test early, so the next test does not inherit this
    // path.
    ~ScriptedChooser() { FileChooser::setScript({}); }
};

// Does what the user does in the import dialog once it is up: the steps run with the dialog.
// The file is read first, perhaps under a progress dialog, so the dialog is waited for.
void whenTheDialogOpens(Form4& form, std::function<void(ContactImportDialog&)> steps) {
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, &form, [&form, poll, steps] {
        auto* dialog = form.findChild<ContactImportDialog*>();
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the steps, which may run the event loop themselves; a second tick would
        // otherwise start them again on the same dialog. Deletion is deferred because this code
        // runs inside the timer's own signal.
        poll->stop();
        poll->deleteLater();
        steps(*dialog);
    });
    poll->start(10);
}

} // namespace

// Every test has its own TestApp and data file, so books filled by one import are not seen by the
// next.
class TestContactTransferWindow : public QObject {
    Q_OBJECT

  private slots:
    void importShowsTheChoicesAndTheSummary() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        ScriptedChooser chooser(fixture("gmail-3.0.vcf"));
        Ui::click(form, "Command6");
        QVERIFY(Ui::shown(form, "cmdImportContacts"));
        QString held, leftOut;
        bool addressesOffered = false;
        whenTheDialogOpens(form, [&](ContactImportDialog& dialog) {
            // The texts are copied out while the dialog is up and compared after the click has
            // returned. An empty leftOut stands for a label that is not shown.
            held = dialog.lblContactCount->text();
            leftOut = dialog.lblContactsLeftOut->isVisible() ? dialog.lblContactsLeftOut->text()
                                                             : QString();
            addressesOffered = dialog.chkImportAddresses->isChecked();
            QCOMPARE(dialog.chkImportPhones->text(), QStringLiteral("&Phone Numbers: 2 entries"));
            Ui::click(dialog.chkImportEmails); // the user leaves the e-mail list out
            Ui::click(Ui::find<QPushButton>(dialog, "cmdContactImportOK"));
        });
        Ui::click(form, "cmdImportContacts");
        QCOMPARE(held, QStringLiteral("The file holds 1 contact."));
        QCOMPARE(leftOut, QStringLiteral("1 entry cannot be added; the summary after the import "
                                         "says which and why."));
        QVERIFY(addressesOffered);
        // The numbers agree with the dialog: 2 phone entries were offered and 2 added, and the 1
        // entry announced as impossible is the address without a city. The e-mail book reads "not
        // chosen", not a count of zero.
        QCOMPARE(test.messages.texts(),
                 QStringList{"Imported from 1 contact:\nPhone Numbers: 2 entries added\n"
                             "E-mail Addresses: not chosen\nAddresses: 1 entry added\n"
                             "Business Cards: 1 entry added\n\n"
                             "Addresses, left out (1):\nline 1: it has no city"});
        Ui::click(form, "Command2");
        QCOMPARE(Ui::lines(form, "List2"),
                 (QStringList{"Greg Dartmouth (GRAND_CENTRAL)", "Greg Dartmouth (mobile)"}));
        Ui::click(form, "Command3");
        // The e-mail box was cleared in the dialog, so this list stays empty while the other three
        // books have received their entries.
        QVERIFY(Ui::lines(form, "List3").isEmpty());
        Ui::click(form, "Command4");
        QCOMPARE(Ui::lines(form, "List4"), QStringList{"Greg Dartmouth (CustomAdrType)"});
        Ui::click(form, "Command5");
        QCOMPARE(Ui::lines(form, "List5"), QStringList{"Dartmouth , Greg"});
    }

    void cancelInTheDialogStoresNothing() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        const QByteArray before = test.dataFileBytes();
        ScriptedChooser chooser(fixture("thunderbird-3.0.vcf"));
        Ui::click(form, "Command6");
        whenTheDialogOpens(form, [](ContactImportDialog& dialog) {
            // With no book ticked the import cannot start.
            for (QCheckBox* box : {dialog.chkImportPhones, dialog.chkImportEmails,
                                   dialog.chkImportAddresses, dialog.chkImportCards})
                Ui::click(box);
            // One click on each box is enough to clear it, since they start ticked; the button
            // must then be disabled.
            QVERIFY(!Ui::find<QPushButton>(dialog, "cmdContactImportOK")->isEnabled());
            Ui::click(Ui::find<QPushButton>(dialog, "cmdContactImportCancel"));
        });
        Ui::click(form, "cmdImportContacts");
        QVERIFY(test.messages.texts().isEmpty());
        QCOMPARE(test.dataFileBytes(), before);
    }

    void cancellingTheProgressStoresNothing() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        const QString path = QDir(test.folder()).filePath(QStringLiteral("many.vcf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 10000; ++i)
            file.write(QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Person %1\r\nTEL;TYPE=CELL:"
                                      "+1 %1\r\nEMAIL:p%1@example.org\r\nEND:VCARD\r\n")
                           .arg(i)
                           .toUtf8());
        // Closing writes out what is still buffered, so the import reads the complete file.
        file.close();
        const QByteArray before = test.dataFileBytes();
        ScriptedChooser chooser(path);
        Ui::click(form, "Command6");
        whenTheDialogOpens(form, [](ContactImportDialog& dialog) {
            Ui::click(Ui::find<QPushButton>(dialog, "cmdContactImportOK"));
        });
        // The window stays responsive while the contacts are stored: this timer runs, finds the
        // progress dialog and presses its Cancel.
        bool cancelled = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &form, [&] {
            const auto shown = form.findChildren<QProgressDialog*>();
            QVERIFY(shown.size() <= 1); // the reading's progress goes before the storing's
            QProgressDialog* progress = shown.isEmpty() ? nullptr : shown.first();
            // Reading can show a progress dialog too; the label tells them apart, so Cancel is
            // pressed only once the storing has begun.
            if (progress && progress->isVisible() &&
                progress->labelText().startsWith(QStringLiteral("Storing"))) {
                Ui::click(progress->findChild<QPushButton*>());
                cancelled = true;
                poll.stop();
            }
        });
        poll.start(20);
        Ui::click(form, "cmdImportContacts");
        // Shows that the cancel really took place; without it, an import that ended before the
        // timer found its dialog would go unnoticed here.
        QVERIFY(cancelled);
        QCOMPARE(test.messages.texts(),
                 QStringList{"The import was stopped: nothing was imported, and the books are "
                             "unchanged."});
        QCOMPARE(test.dataFileBytes(), before);
    }

    void theLockCancelsTheDialog() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        const QByteArray before = test.dataFileBytes();
        ScriptedChooser chooser(fixture("thunderbird-3.0.vcf"));
        Ui::click(form, "Command6");
        // The lock strikes while the dialog is open. It has to close the dialog as well, or the
        // click below would not return.
        whenTheDialogOpens(form, [&form](ContactImportDialog&) { form.Timer4_Timer(); });
        Ui::click(form, "cmdImportContacts");
        QVERIFY(!form.findChild<ContactImportDialog*>());
        QVERIFY(test.messages.texts().isEmpty());
        QCOMPARE(test.dataFileBytes(), before);
    }

    void aFileThatIsNotVcardIsNamed() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        ScriptedChooser chooser(fixture("not-vcard.vcf"));
        Ui::click(form, "Command6");
        Ui::click(form, "cmdImportContacts");
        QCOMPARE(test.messages.texts().size(), 1);
        QVERIFY(test.messages.texts().first().startsWith(
            QStringLiteral("Nothing was imported: the books are unchanged.\n\nThe file is not a "
                           "vCard file: line 1 holds")));
        QVERIFY(!form.findChild<ContactImportDialog*>());
    }

    void exportWarnsFirstAndWritesAnOwnerOnlyFile() {
        TestApp test;
        test.execute(QStringLiteral("INSERT INTO tblBusinessCards (z_FName, z_LName, z_Company) "
                                    "VALUES ('John', 'Smith', 'Acme; Inc')"));
        Form4& form = test.startLoggedIn();
        const QString path = QDir(test.folder()).filePath(QStringLiteral("contacts.vcf"));
        ScriptedChooser chooser(path);
        Ui::click(form, "Command6");
        // Declines the plain-text warning. Exactly one message and no file show that the question
        // comes before anything is written.
        MessageBox::setNextAnswer(false);
        Ui::click(form, "cmdExportContacts");
        QCOMPARE(test.messages.texts().size(), 1);
        QVERIFY(test.messages.texts().first().contains(QStringLiteral("in plain text")));
        QVERIFY(!QFile::exists(path));

        test.messages.clear();
        // No answer is set this time and the export goes ahead, so the refusal above applied to
        // one question only. The two messages are the warning and the summary.
        Ui::click(form, "cmdExportContacts");
        QCOMPARE(test.messages.texts().size(), 2);
        QVERIFY(test.messages.texts().at(1).startsWith(QStringLiteral("Exported 1 contact to ")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // In a vCard an unescaped semicolon separates the parts of ORG, so the one in the company
        // name must be written with a backslash to remain a single name.
        QVERIFY(text.contains("\r\nORG:Acme\\; Inc\r\n"));
        // Masks out the group and other bits for reading and writing and expects none to be set;
        // the owner's bits are left out of the comparison.
        QCOMPARE(file.permissions() &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }
};

QTEST_MAIN(TestContactTransferWindow)
#include "tst_contacttransfer.moc"
