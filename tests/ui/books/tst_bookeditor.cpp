/*
 * Tests the decision behind a book's Save without a form. show() takes the stored record and notes
 * which texts are longer than their boxes; saved() takes the typed record and puts the full stored
 * text back where the cut one was left; decide() then turns mode, record and code page into an
 * action, with a fault if it refuses. The steps share the editor's state, so open() and show()
 * come before saved(), and decide() gets what saved() returned.
 */
#include "cipher/CodePage.h"
#include "data/books/BookDescriptor.h"
#include "ui/books/BookEditor.h"

#include <QTest>

// Test columns carry their values by meta type, so both enums are declared as such; the macro must
// stand at global scope.
Q_DECLARE_METATYPE(EditMode)
Q_DECLARE_METATYPE(BookEditor::Action)

namespace {

const CodePage Cp1252 = CodePage::windows1252();
const QString Title = QStringLiteral("z_c");
// The title box of these cases shows at most this many characters.
constexpr int TitleBox = 8;

// Just the title gets a limit, so the other fields count as unlimited until a test sets one.
BookEditor passwordsEditor() {
    BookEditor editor(Books::passwords());
    editor.setCapacity(Title, TitleBox);
    return editor;
}

// Serves as stored and as typed record. The other fields are filled so that the title alone can
// cause a refusal; z_d stays empty, which the check accepts.
BookRecord typedWithTitle(const QString& title) {
    BookRecord record;
    record.set(Title, title);
    record.set(QStringLiteral("z_a"), QStringLiteral("ann"));
    record.set(QStringLiteral("z_b"), QStringLiteral("pw"));
    record.set(QStringLiteral("z_d"), QString());
    return record;
}

} // namespace

class TestBookEditor : public QObject {
    Q_OBJECT

  private slots:
    // What a save does, by the mode, the title typed and the title stored in the record viewed
    // (none: no record was read). "Add" empties the boxes, so nothing stored stands behind them.
    void saveByModeTypedAndStored_data() {
        QTest::addColumn<EditMode>("mode");
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<BookEditor::Action>("action");
        QTest::addColumn<QString>("saved");
        using A = BookEditor::Action;
        const auto none = std::optional<QString>();
        const auto stored = [](const char* text) {
            return std::optional<QString>(QString::fromUtf8(text));
        };
        const char* longTitle = "Bankruptcy court"; // twice the box

        QTest::newRow("add") << EditMode::Add << none << "Bank" << A::Insert << "Bank";
        // The typed text equals the part of the stored title that fits the box, for which Edit
        // would write the long title back. Here empty() has dropped that title, so the eight
        // characters are saved as they are.
        QTest::newRow("add after a long title was viewed")
            << EditMode::Add << stored(longTitle) << "Bankrupt" << A::Insert << "Bankrupt";
        QTest::newRow("add, nothing typed") << EditMode::Add << none << "" << A::Refuse << "";

        QTest::newRow("edit, changed")
            << EditMode::Edit << stored("Bank") << "Mail" << A::Update << "Mail";
        QTest::newRow("edit, kept")
            << EditMode::Edit << stored("Bank") << "Bank" << A::Update << "Bank";
        QTest::newRow("edit, a short text shortened")
            << EditMode::Edit << stored("Bank") << "Ba" << A::Update << "Ba";
        // Eight characters fit a box of eight, so nothing was cut and the shorter text is a real
        // change.
        QTest::newRow("edit, exactly the box, shortened")
            << EditMode::Edit << stored("Bankrupt") << "Bank" << A::Update << "Bank";
        QTest::newRow("edit, shown cut and left")
            << EditMode::Edit << stored(longTitle) << "Bankrupt" << A::Update << longTitle;
        QTest::newRow("edit, shown cut and replaced")
            << EditMode::Edit << stored(longTitle) << "Mail" << A::Update << "Mail";
        // "Bank" is how the stored title begins, so the full 16 characters are written back. The
        // empty text of the next row is taken as typed instead, and refused.
        QTest::newRow("edit, shown cut and shortened counts as left")
            << EditMode::Edit << stored(longTitle) << "Bank" << A::Update << longTitle;
        QTest::newRow("edit, shown cut and emptied")
            << EditMode::Edit << stored(longTitle) << "" << A::Refuse << "";
        QTest::newRow("edit, no record read")
            << EditMode::Edit << none << "Bank" << A::NoRecord << "Bank";

        QTest::newRow("no mode") << EditMode::None << stored("Bank") << "Mail" << A::Nothing
                                 << "Mail";
        // The check comes before the mode: an empty title is refused even where a valid one would
        // lead to no action.
        QTest::newRow("no mode, still checked")
            << EditMode::None << stored("Bank") << "" << A::Refuse << "";
    }
    void saveByModeTypedAndStored() {
        QFETCH(EditMode, mode);
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, typed);
        QFETCH(BookEditor::Action, action);
        QFETCH(QString, saved);
        BookEditor editor = passwordsEditor();
        if (stored) {
            editor.open(7);
            editor.show(typedWithTitle(*stored));
        }
        if (mode == EditMode::Add)
            editor.empty();

        const BookRecord record = editor.saved(typedWithTitle(typed));
        QCOMPARE(record.text(Title), saved);
        const BookEditor::Decision decision = editor.decide(mode, record, Cp1252);
        QCOMPARE(decision.action, action);
        QCOMPARE(decision.fault.has_value(), action == BookEditor::Action::Refuse);
        if (decision.fault) {
            QCOMPARE(decision.fault->field->column, Title);
            QCOMPARE(decision.fault->kind, RecordCheck::Fault::Kind::Missing);
        }
        if (action == BookEditor::Action::Update)
            QCOMPARE(editor.recordId(), std::optional<qint64>(7));
    }

    // Every field longer than its box is named with its length; a field without a box limit
    // (a multi-line box) is never cut.
    void showNamesTheFieldsShownCut() {
        BookEditor editor = passwordsEditor();
        editor.setCapacity(QStringLiteral("z_a"), 3);
        BookRecord stored = typedWithTitle(QStringLiteral("Bankruptcy court"));
        stored.set(QStringLiteral("z_d"), QString(40000, u'c'));
        const QList<BookEditor::Cut> cut = editor.show(stored);
        QCOMPARE(cut.size(), 1);
        QCOMPARE(cut.first().field->column, Title);
        // The stored length is reported, 16, not the 8 characters shown. "ann" fills its box of 3
        // exactly and z_d has no limit, so neither counts as cut.
        QCOMPARE(cut.first().length, 16);

        stored.set(QStringLiteral("z_a"), QStringLiteral("anna"));
        QCOMPARE(editor.show(stored).size(), 2);
        // A new show() replaces what was noted before: "Ban" also begins the long title, but
        // "Bank" was shown whole, so "Ban" is saved as typed.
        QCOMPARE(editor.show(typedWithTitle(QStringLiteral("Bank"))).size(), 0);
        QCOMPARE(editor.saved(typedWithTitle(QStringLiteral("Ban"))).text(Title),
                 QStringLiteral("Ban"));
    }

    // After a read that failed, nothing is left that a save could write over.
    void forgetLeavesNothingToWriteOver() {
        BookEditor editor = passwordsEditor();
        editor.open(7);
        editor.show(typedWithTitle(QStringLiteral("Bankruptcy court")));
        editor.forget();
        QCOMPARE(editor.recordId(), std::nullopt);
        // With the long title still noted, "Bankrupt" would come back as all 16 characters;
        // staying as typed, it shows that forget() dropped the texts along with the id.
        const BookRecord record = editor.saved(typedWithTitle(QStringLiteral("Bankrupt")));
        QCOMPARE(record.text(Title), QStringLiteral("Bankrupt"));
        QCOMPARE(editor.decide(EditMode::Edit, record, Cp1252).action,
                 BookEditor::Action::NoRecord);
    }
};

QTEST_GUILESS_MAIN(TestBookEditor)
#include "tst_bookeditor.moc"
