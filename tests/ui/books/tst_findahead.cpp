#include "support/TestApp.h"
#include "support/Ui.h"

#include "data/books/BookStore.h"
#include "ui/books/BookListModel.h"
#include "ui/books/BookListView.h"
#include "ui/books/BookSection.h"
#include "ui/books/Form3.h"
#include "ui/start/LoginFrame.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// More entries than the decryption hands over in one part: "Site 0" to "Site 599" with the user
// names "user0" to "user599", and "Mail", whose user name is "site-admin".
constexpr int Sites = 600;

void addEntries(TestApp& test, Form4& form) {
    BookStore& store = form.context().store(Books::passwords());
    test.app.dbConnection.execute(QStringLiteral("BEGIN"));
    for (int i = 0; i <= Sites; ++i) {
        BookRecord record;
        record.set(QStringLiteral("z_c"),
                   i < Sites ? QStringLiteral("Site %1").arg(i) : QStringLiteral("Mail"));
        record.set(QStringLiteral("z_a"),
                   i < Sites ? QStringLiteral("user%1").arg(i) : QStringLiteral("site-admin"));
        record.set(QStringLiteral("z_b"), QStringLiteral("pw"));
        store.insert(record);
    }
    test.app.dbConnection.execute(QStringLiteral("COMMIT"));
}

void login(Form4& form) {
    Ui::type(form.frameLogin->txtLoginName, QStringLiteral("alice"));
    Ui::type(form.frameLogin->txtLoginPass, QStringLiteral("Secret1"));
    Ui::click(form.frameLogin->cmdLogin);
}

// The program started on the entries, logged in, and the lists read; the passwords book open
// and its list model checked at every change.
Form4& started(TestApp& test) {
    test.addAccount(QStringLiteral("alice"), QStringLiteral("Secret1"));
    Form4& form = test.start();
    addEntries(test, form);
    form.Form_Activate();
    login(form);
    BookListModel* model = &form.framePasswordMain->model();
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 model);
    Ui::click(form, "Command1");
    return form;
}

const BookListModel& passwords(Form4& form) {
    return form.framePasswordMain->model();
}

bool namesReady(Form4& form) {
    return passwords(form).alsoSearchedRows() == passwords(form).lines().size();
}

} // namespace

class TestFindAhead : public QObject {
    Q_OBJECT

  private slots:
    // The user names are decrypted after the login without a keystroke; the first one finds
    // by them at once.
    void theUserNamesAreReadyBeforeTheFirstKeystroke() {
        TestApp test;
        Form4& form = started(test);
        QTRY_VERIFY(namesReady(form));
        Ui::type(form.framePasswordMain->txtFind, QStringLiteral("ADMIN"));
        QCOMPARE(Ui::lines(form, "List1"), QStringList{"Mail"});
        Ui::type(form.framePasswordMain->txtFind, QStringLiteral("user59"));
        QCOMPARE(Ui::lines(form, "List1").size(), 11); // user59 and user590 to user599
    }

    // Typed before the user names are there: the titles that hold the text show at once, the
    // records found by their user names join them as they arrive, each in its place, and a line
    // selected meanwhile stays selected. The end is what the search shows over them all.
    void aSearchTypedBeforeTheUserNamesAreReady() {
        TestApp test;
        Form4& form = started(test);
        BookSection& section = *form.framePasswordMain;
        Ui::type(section.txtFind, QStringLiteral("site"));
        const QStringList atOnce = Ui::lines(form, "List1");
        QVERIFY(atOnce.size() >= Sites);
        for (const QString& line : atOnce)
            QVERIFY(line.startsWith(QStringLiteral("Site")) || line == QStringLiteral("Mail"));
        Ui::clickRow(form, "List1", 1);
        const QString selected = Ui::lines(form, "List1").at(1);

        QTRY_VERIFY(namesReady(form));
        QStringList all = Ui::lines(form, "List1");
        QCOMPARE(all.size(), Sites + 1);
        QCOMPARE(all.first(), QStringLiteral("Mail"));
        QCOMPARE(Ui::lines(form, "List1").at(Ui::selectedRow(form, "List1")), selected);
        QCOMPARE(Ui::lines(form, "List1support").size(), all.size());

        // The same as a search typed once they were all there.
        section.txtFind->clear();
        Ui::type(section.txtFind, QStringLiteral("site"));
        QCOMPARE(Ui::lines(form, "List1"), all);
    }

    // The lock overwrites the user names and decrypts none while it lasts; the login after it
    // decrypts them again.
    void theLockWipesTheUserNames() {
        TestApp test;
        Form4& form = started(test);
        QTRY_VERIFY(namesReady(form));
        form.Timer4_Timer();
        QCOMPARE(passwords(form).alsoSearchedRows(), 0);
        QTest::qWait(100);
        QCOMPARE(passwords(form).alsoSearchedRows(), 0);
        login(form);
        QTRY_VERIFY(namesReady(form));
        Ui::click(form, "Command1");
        Ui::type(form.framePasswordMain->txtFind, QStringLiteral("admin"));
        QCOMPARE(Ui::lines(form, "List1"), QStringList{"Mail"});
    }

    // An add and a delete in the book itself edit its lines in place: the user names decrypted
    // stay, the added one with them, and a search under way shows what it shows typed anew.
    void anAddAndADeleteKeepTheUserNames() {
        TestApp test;
        Form4& form = started(test);
        QTRY_VERIFY(namesReady(form));
        Ui::click(form, "cmdAddPassword");
        Ui::type(form, "txtURL", QStringLiteral("Zeta"));
        Ui::type(form, "txtUserName", QStringLiteral("zeta-admin"));
        Ui::type(form, "txtPassword", QStringLiteral("pw"));
        Ui::click(form, "cmdPasswordSave");
        QVERIFY(namesReady(form));
        QCOMPARE(passwords(form).lines().size(), Sites + 2);

        BookSection& section = *form.framePasswordMain;
        Ui::type(section.txtFind, QStringLiteral("admin"));
        QCOMPARE(Ui::lines(form, "List1"), (QStringList{"Mail", "Zeta"}));
        Ui::clickRow(form, "List1", 0);
        Ui::click(form, "cmdDeletePassword");
        Ui::click(form.form3->cmdYES);
        QCOMPARE(Ui::lines(form, "List1"), QStringList{"Zeta"});
        QVERIFY(namesReady(form));

        section.txtFind->clear();
        Ui::type(section.txtFind, QStringLiteral("admin"));
        QCOMPARE(Ui::lines(form, "List1"), QStringList{"Zeta"});
        QCOMPARE(test.messages.texts(), QStringList());
    }

    // A save in another book leaves the passwords as they were: their user names are kept, and
    // nothing is decrypted again.
    void aSaveElsewhereKeepsTheUserNames() {
        TestApp test;
        Form4& form = started(test);
        QTRY_VERIFY(namesReady(form));
        Ui::click(form, "Command2");
        Ui::click(form, "cmdAddPhone");
        Ui::type(form, "txtPhoneDescription", QStringLiteral("Aunt"));
        Ui::type(form, "txtPhone", QStringLiteral("555"));
        Ui::click(form, "cmdPhoneSave");
        QCOMPARE(Ui::lines(form, "List2"), QStringList{"Aunt"});
        QVERIFY(namesReady(form));
        QCOMPARE(passwords(form).lines().size(), Sites + 1);
    }
};

QTEST_MAIN(TestFindAhead)
#include "tst_findahead.moc"
