/*
 * Checks what assistive technology learns from the window: that controls and pictures carry names,
 * and that a box's name is its caption without the drawn dashes, arrows and colon. The screen
 * tests start a fresh TestApp, let Screens::open() bring up one screen, then read names through
 * Qt's accessibility interfaces and compare them with the widgets found by ordinary child search.
 * The caption rules are also tested alone, on plain strings, without a window.
 */
#include "support/TestApp.h"
#include "support/Ui.h"
#include "ui/window/Screens.h"

#include "ui/window/Accessibility.h"
#include "ui/window/Form4.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {

// queryAccessibleInterface() gives null for an object without an interface. The marker text avoids
// dereferencing it, and shows up as the actual value when an exact comparison fails.
QString accessibleName(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// Every control the user can reach on the screen: shown, enabled and taking the focus by Tab.
QList<QWidget*> focusableControls(const QWidget& window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // A widget with a focus proxy passes the focus on, so focusWidget() would report the proxy
        // instead; only the proxy is listed. TabFocus is one bit of the policy, which StrongFocus
        // and WheelFocus also contain, so testing with & accepts those too, while ClickFocus alone
        // is left out.
        if (widget->isVisible() && widget->isEnabled() && !widget->focusProxy() &&
            (widget->focusPolicy() & Qt::TabFocus))
            controls << widget;
    }
    return controls;
}

// The objects of the accessibility tree below a node that a user can move to and that are
// shown, with the names a screen reader reads for them.
void reachableNodes(QAccessibleInterface* node, QList<QPair<QString, QString>>& found) {
    // Walks depth first and appends to the caller's list, so nodes stand in tree order, a parent
    // before its children.
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child)
            continue;
        const QAccessible::State state = child->state();
        // The continue comes before the recursion, so a hidden or offscreen node takes its whole
        // subtree with it. A node that is merely disabled or cannot take the focus is not listed,
        // but its children are still visited.
        if (state.invisible || state.offscreen)
            continue;
        if (state.focusable && !state.disabled) {
            const QObject* object = child->object();
            // Nodes such as the entries of a list can have no QObject behind them; the marker
            // stands in for the object name in the failure message.
            found << qMakePair(object ? object->objectName() : QStringLiteral("<item>"),
                               child->text(QAccessible::Name));
        }
        reachableNodes(child, found);
    }
}

// The label that names a box on the screen.
const QLabel* labelOf(const QWidget& window, const QWidget* box) {
    // The link is the label's buddy, not its position on the screen. A box without such a label
    // gives null, which the caller has to check.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() == box)
            return label;
    }
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data runs first and fills a table,
// and the test of the same name then runs once per row, reading its columns with QFETCH by the
// names given there.
class TestAccessibility : public QObject {
    Q_OBJECT

  private slots:
    void everyFocusableControlHasAName_data() {
        QTest::addColumn<QString>("screen");
        // The rows come from Screens::names(), so a screen added there is covered here without a
        // change.
        for (const QString& screen : Screens::names())
            QTest::newRow(qPrintable(screen)) << screen;
    }
    void everyFocusableControlHasAName() {
        QFETCH(QString, screen);
        TestApp test;
        QWidget& window = Screens::open(test, screen);
        const QList<QWidget*> controls = focusableControls(window);
        // The checks below are loops, which would pass on an empty list; this lower bound makes a
        // screen that failed to show its controls fail the test.
        QVERIFY(controls.size() >= 2);
        // The accessibility tree, as a screen reader walks it.
        QList<QPair<QString, QString>> nodes;
        reachableNodes(QAccessible::queryAccessibleInterface(&window), nodes);
        // The tree may hold more nodes than there are controls, since list entries count as nodes,
        // but fewer would mean that a focusable control is absent from it.
        QVERIFY(nodes.size() >= controls.size());
        for (const auto& [object, name] : std::as_const(nodes))
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(object));
        // The same asked of each control.
        for (QWidget* control : controls)
            QVERIFY2(!accessibleName(control).trimmed().isEmpty(),
                     qPrintable(control->objectName() + u' ' + control->metaObject()->className()));
        // What Tab reaches is among them, and so named too.
        for (int i = 0; i < controls.size() + 1; ++i) {
            // The focus is checked before each Tab, so the first pass tests the control that has
            // the focus when the screen opens. With 3 controls the loop looks at 4 positions,
            // enough to come back round to the start if Tab visits each of them once.
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QVERIFY2(controls.contains(focus), qPrintable(focus->objectName()));
            Ui::press(Qt::Key_Tab);
        }
        // Opening the screen and tabbing through it must not raise a message to the user.
        QVERIFY(test.messages.texts().isEmpty());
    }

    // A screen reader reads the words of a caption, not its dashes and arrows; the screen still
    // shows the caption as it is.
    void boxesAreNamedByTheirCaptionsWords_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption"); // the label's text as shown, where one names it
        const auto row = [](const char* screen, const char* control, const char* name,
                            const char* caption = "") {
            QTest::addRow("%s %s", screen, control)
                << QString::fromLatin1(screen) << QString::fromLatin1(control)
                << QString::fromLatin1(name) << QString::fromLatin1(caption);
        };
        // For this row the box must be named "Create UserName" while its label still reads "Create
        // UserName ------->". Rows that leave out the last argument, such as the one for "Next",
        // check the name only.
        row("profile", "txtSetUserName", "Create UserName", "Create UserName ------->");
        row("profile", "txtSetUserPass", "Create Password", "Create Password -------->");
        row("profile", "txtSetUserConfirmPass", "Confirm Password", "Confirm Password ------->");
        row("profile", "txtEmail", "Email-address", "Email-address --->");
        row("profile", "cmdSetUserSave", "Next");
        row("agreement", "cmdAgreementNext", "Next");
        row("agreement", "txtLegal", "Terms and conditions");
        row("login", "txtLoginName", "UserID", "UserID:");
        row("login", "txtLoginPass", "Password", "Password:");
        row("passwords editor", "txtURL", "Title / URL", "Title / URL:");
        row("passwords editor", "txtPasswordComment", "Comments", "Comments:");
        row("passwords editor", "List1", "Passwords");
        row("phones editor", "txtPhone", "Phone Number", "Phone Number:");
        row("addresses editor", "txtAddressZIP", "ZIP / Postal Code", "ZIP / Postal Code:");
        row("addresses", "List4", "Postal Addresses");
        row("business cards editor", "txtBusinessSuffix", "Suffix", "Suffix:");
        row("notes editor", "txtNoteTitle", "Title", "Title:");
        row("notes editor", "txtNotesNote", "Note");
        row("security editing", "Text3", "Confirm New Password", "Confirm New Password:");
        row("splash", "Command1", "Password List");
        row("splash", "Command8", "Exit");
    }
    void boxesAreNamedByTheirCaptionsWords() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        TestApp test;
        QWidget& window = Screens::open(test, screen);
        QWidget* box = Ui::find(window, qPrintable(control));
        // The name is compared exactly, so a leftover colon or dash fails.
        QCOMPARE(accessibleName(box), name);
        if (!caption.isEmpty()) {
            // Checking the visible text as well proves that the name was not cleaned by altering
            // the label itself.
            const QLabel* label = labelOf(window, box);
            QVERIFY(label);
            QCOMPARE(label->text(), caption);
        }
    }

    // Each picture says what it shows; the ones that only decorate say so.
    void picturesHaveNames_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<int>("pictures");
        QTest::newRow("splash") << QStringLiteral("splash") << QStringLiteral("lblSplash") << 4;
        // "Form4" is the object name of the window itself, which makes the test count only the
        // pictures lying directly on the canvas.
        QTest::newRow("section buttons")
            << QStringLiteral("splash") << QStringLiteral("Form4") << 6;
        QTest::newRow("agreement")
            << QStringLiteral("agreement") << QStringLiteral("frameAgreement") << 1;
        QTest::newRow("profile") << QStringLiteral("profile") << QStringLiteral("frameUserSetUp")
                                 << 1;
    }
    void picturesHaveNames() {
        QFETCH(QString, screen);
        QFETCH(QString, frame);
        QFETCH(int, pictures);
        TestApp test;
        QWidget& window = Screens::open(test, screen);
        // The window's own pictures lie directly on its canvas; a frame's may lie deeper.
        auto* scroller = window.findChild<QScrollArea*>(QStringLiteral("Form4Scroller"));
        const bool own = window.objectName() == frame;
        // The frame is looked up by name unless the row names the window. For the window, the
        // pictures are children of the scroll area's content widget when there is a scroll area,
        // and of the window itself otherwise.
        QWidget* container = !own       ? Ui::find(window, qPrintable(frame))
                             : scroller ? scroller->widget()
                                        : &window;
        // A recursive search from the canvas would also count the pictures inside its frames, so
        // the window's own row stops at direct children.
        const Qt::FindChildOptions depth =
            own ? Qt::FindDirectChildrenOnly : Qt::FindChildrenRecursively;
        int named = 0;
        for (QLabel* label : container->findChildren<QLabel*>(QString(), depth)) {
            // Labels that show only text have no pixmap and are not counted, just as buttons
            // without an icon are passed over below.
            if (label->pixmap().isNull())
                continue;
            QVERIFY2(!accessibleName(label).isEmpty(), qPrintable(label->objectName()));
            ++named;
        }
        for (QPushButton* button : container->findChildren<QPushButton*>(QString(), depth)) {
            if (button->icon().isNull())
                continue;
            QVERIFY2(!accessibleName(button).isEmpty(), qPrintable(button->objectName()));
            ++named;
        }
        // The count is exact, so adding or removing a picture means changing the number in its
        // row. It also keeps the test from passing when no picture was found.
        QCOMPARE(named, pictures);
    }

    // The rows fix both what goes and what stays. Runs of dashes and arrows go from either end, a
    // closing colon goes, and a single & goes as a mnemonic mark while && becomes one &. A lone
    // hyphen inside a word stays, so "E-mail:" gives "E-mail", and a caption of drawing alone
    // gives an empty text.
    void plainCaption_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("plain");
        QTest::newRow("dashes and arrow") << "Create UserName ------->"
                                          << "Create UserName";
        QTest::newRow("short arrow") << "Email-address --->"
                                     << "Email-address";
        QTest::newRow("double arrow") << "Next >>"
                                      << "Next";
        QTest::newRow("leading arrow") << "<< Back"
                                       << "Back";
        QTest::newRow("colon") << "Title / URL:"
                               << "Title / URL";
        QTest::newRow("mnemonic") << "&Length:"
                                  << "Length";
        QTest::newRow("ampersand kept") << "Terms && Conditions"
                                        << "Terms & Conditions";
        QTest::newRow("one hyphen kept") << "E-mail:"
                                         << "E-mail";
        QTest::newRow("words only") << "Copy Password to Clip Board"
                                    << "Copy Password to Clip Board";
        QTest::newRow("nothing but drawing") << "----->"
                                             << "";
    }
    void plainCaption() {
        QFETCH(QString, caption);
        QFETCH(QString, plain);
        QCOMPARE(Accessibility::plainCaption(caption), plain);
    }
};

// QTEST_MAIN supplies main() with an application object. The moc file has to be included after the
// class because a Q_OBJECT class defined in a .cpp file has no header for moc to process.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
