#include "support/TestApp.h"
#include "support/Ui.h"

#include "data/books/BookDescriptor.h"
#include "ui/widgets/RevealButton.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

namespace {

const QString Long = QStringLiteral("correct-horse-battery-staple-and-more-words-1");

void addPassword(Form4& form, const QString& title, const QString& password) {
    BookRecord record;
    record.set(QStringLiteral("z_c"), title);
    record.set(QStringLiteral("z_a"), QStringLiteral("bob"));
    record.set(QStringLiteral("z_b"), password);
    record.set(QStringLiteral("z_d"), QString());
    form.context().store(Books::passwords()).insert(record);
}

QString stars(const QString& text) {
    return QString(text.size(), u'*');
}

bool masked(const QLineEdit* box) {
    return box->displayText() == stars(box->text()) && !box->text().isEmpty();
}

} // namespace

// The passwords book and the security profile show a password masked, with a button beside it
// (and Ctrl+H in the box) that shows it in the clear until the entry changes or the window locks.
class TestReveal : public QObject {
    Q_OBJECT

    Form4* form_ = nullptr;

    QLineEdit* box() const { return Ui::find<QLineEdit>(*form_, "txtPassword"); }
    RevealButton* reveal() const { return Ui::find<RevealButton>(*form_, "cmdRevealPassword"); }

    void viewRow(int row) { Ui::clickRow(*form_, "List1", row); }

  private slots:
    void thePasswordsBookShowsThePasswordMasked() {
        TestApp test;
        form_ = &test.startLoggedIn();
        QVERIFY(Ui::bringUp(*form_));
        addPassword(*form_, QStringLiteral("Bank"), Long);
        addPassword(*form_, QStringLiteral("Club"), QStringLiteral("pw2"));
        form_->context().reloadLists();
        Ui::click(*form_, "Command1");
        viewRow(0);

        QVERIFY(masked(box()));
        QCOMPARE(box()->text(), Long);
        QCOMPARE(box()->cursorPosition(), 0); // the beginning shows, not the end
        QVERIFY(reveal()->isVisibleTo(form_));
        QCOMPARE(reveal()->text(), QStringLiteral("Show"));

        Ui::click(reveal());
        QCOMPARE(box()->displayText(), Long);
        QCOMPARE(reveal()->text(), QStringLiteral("Hide"));
        Ui::click(reveal());
        QVERIFY(masked(box()));

        // Ctrl+H works in the password box only.
        Ui::find(*form_, "txtURL")->setFocus();
        Ui::press(Qt::Key_H, Qt::ControlModifier);
        QVERIFY(masked(box()));
        box()->setFocus();
        Ui::press(Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(box()->displayText(), Long);
        QCOMPARE(box()->text(), Long); // the key typed nothing
        Ui::press(Qt::Key_H, Qt::ControlModifier);
        QVERIFY(masked(box()));

        // The copy buttons copy the stored password whether it shows or not.
        Ui::click(*form_, "cmdPassCopy");
        QCOMPARE(QGuiApplication::clipboard()->text(), Long);
        QVERIFY(test.messages.texts().isEmpty());
    }

    // Revealed until the entry changes: another entry viewed, a new one, the lists read again
    // after a save, or the lock.
    void theEntryChangingMasksItAgain_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("another entry") << "another entry";
        QTest::newRow("Add") << "Add";
        QTest::newRow("a save") << "save";
        QTest::newRow("the lock") << "lock";
    }
    void theEntryChangingMasksItAgain() {
        QFETCH(QString, change);
        TestApp test;
        form_ = &test.startLoggedIn();
        QVERIFY(Ui::bringUp(*form_));
        addPassword(*form_, QStringLiteral("Bank"), QStringLiteral("pw1"));
        addPassword(*form_, QStringLiteral("Club"), QStringLiteral("pw2"));
        form_->context().reloadLists();
        Ui::click(*form_, "Command1");
        viewRow(0);
        Ui::click(reveal());
        QVERIFY(reveal()->revealed());

        if (change == QLatin1String("another entry")) {
            viewRow(1);
        } else if (change == QLatin1String("Add")) {
            Ui::click(*form_, "cmdAddPassword");
            Ui::type(box(), QStringLiteral("typed"));
        } else if (change == QLatin1String("save")) {
            Ui::click(*form_, "cmdPasswordSave");
        } else {
            form_->Timer4_Timer();
        }
        QVERIFY(!reveal()->revealed());
        QCOMPARE(box()->echoMode(), QLineEdit::Password);
        QCOMPARE(reveal()->text(), QStringLiteral("Show"));
    }

    // The security profile shows the password and its confirmation masked; one button reveals
    // both, and the lock and opening the panel again mask them.
    void theProfileShowsThePasswordMasked() {
        TestApp test;
        Form4& form = test.startLoggedIn();
        QVERIFY(Ui::bringUp(form));
        Ui::click(form, "Command6");
        Ui::click(form, "cmdProfile");
        auto* password = Ui::find<QLineEdit>(form, "Text2");
        auto* confirmation = Ui::find<QLineEdit>(form, "Text3");
        auto* button = Ui::find<RevealButton>(form, "cmdRevealProfilePassword");
        QCOMPARE(password->text(), QStringLiteral("Secret1"));
        QVERIFY(masked(password));
        QVERIFY(button->isVisibleTo(&form));

        Ui::click(button);
        QCOMPARE(password->displayText(), QStringLiteral("Secret1"));
        Ui::click(form, "chkChangeUserPass");
        Ui::type(confirmation, QStringLiteral("Secret1"));
        QCOMPARE(confirmation->displayText(), QStringLiteral("Secret1"));
        confirmation->setFocus();
        Ui::press(Qt::Key_H, Qt::ControlModifier);
        QVERIFY(masked(password));
        QVERIFY(masked(confirmation));

        Ui::click(button);
        form.Timer4_Timer();
        QVERIFY(!button->revealed());
        QCOMPARE(password->echoMode(), QLineEdit::Password);

        Ui::type(form, "txtLoginName", QStringLiteral("alice"));
        Ui::type(form, "txtLoginPass", QStringLiteral("Secret1"));
        Ui::click(form, "cmdLogin");
        Ui::click(form, "Command6");
        Ui::click(form, "cmdProfile");
        Ui::click(button);
        Ui::click(form, "Command6");
        Ui::click(form, "cmdProfile");
        QVERIFY(masked(password));
    }
};

QTEST_MAIN(TestReveal)
#include "tst_reveal.moc"
