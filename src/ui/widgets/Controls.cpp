#include "ui/widgets/Controls.h"

#include "data/db/SecureBuffer.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>

namespace {

// A one-line box takes what the user types or pastes on one line: a line break (CR, LF or
// both) or a tab becomes a space, so a pasted table row or paragraph is stored as one line of
// the list instead of several. Text the program sets is not touched.
class OneLineValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& /*pos*/) const override {
        static const QRegularExpression breaks(QStringLiteral("\\r\\n|[\\r\\n\\t]"));
        if (input.contains(breaks))
            input.replace(breaks, QStringLiteral(" "));
        return Acceptable;
    }
};

} // namespace

QPushButton* Controls::button(const QString& name, const QString& caption, const QRect& geometry,
                              QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    keepCaptionMargin(button);
    return button;
}

// The font and the scale decide how wide a caption is; a place measured for another font would
// leave the caption touching the button's edges.
void Controls::keepCaptionMargin(QPushButton* button) {
    const QStyle* style = button->style();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                       style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 2 * margin;
    QRect place = button->geometry();
    if (needed <= place.width())
        return;
    place.setWidth(needed);
    if (const QWidget* parent = button->parentWidget()) {
        const int overflow = place.right() - parent->contentsRect().right();
        if (overflow > 0)
            place.translate(-std::min(overflow, place.left() - parent->contentsRect().left()), 0);
    }
    button->setGeometry(place);
}

QLineEdit* Controls::lineEdit(const QString& name, const QRect& geometry, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    keepOnOneLine(edit);
    return edit;
}

void Controls::keepOnOneLine(QLineEdit* box) {
    box->setValidator(new OneLineValidator(box));
}

QLabel* Controls::label(const QString& text, const QRect& geometry, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

QLabel* Controls::namedLabel(const QString& name, const QRect& geometry, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

namespace {

// The application's style, except that a masked text box shows "*" for every character.
class AsteriskStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

void Controls::maskWithAsterisks(QLineEdit* box) {
    auto* style = new AsteriskStyle;
    style->setParent(box);
    box->setStyle(style);
    box->setEchoMode(QLineEdit::Password);
}

// The box's own text is shared with the copy taken here; once the box has let it go, the copy
// is the last holder of those characters and can overwrite them. Setting the text, unlike
// clearing it, also drops the box's undo steps, which hold the typed characters.
void Controls::wipe(QLineEdit* box) {
    QString typed = box->text();
    box->setText(QString());
    SecureBuffer::wipe(typed);
}

void Controls::wipe(QWidget* control) {
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        wipe(box);
        return;
    }
    QString shown =
        qobject_cast<QLabel*>(control) ? static_cast<QLabel*>(control)->text() : QString();
    setText(control, QString());
    if (auto* multi = qobject_cast<QPlainTextEdit*>(control))
        multi->document()->clearUndoRedoStacks();
    SecureBuffer::wipe(shown);
}

void Controls::focusToCorrect(QWidget* box, const QString& mark) {
    if (!box || !box->isVisible() || !box->isEnabled())
        return;
    box->setFocus(Qt::OtherFocusReason);
    const QString typed = text(box);
    const qsizetype at = mark.isEmpty() ? -1 : typed.indexOf(mark);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        if (at < 0)
            line->selectAll();
        else
            line->setSelection(int(at), int(mark.size()));
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(box)) {
        QTextCursor cursor(multi->document());
        if (at < 0) {
            cursor.select(QTextCursor::Document);
        } else {
            cursor.setPosition(int(at));
            cursor.setPosition(int(at + mark.size()), QTextCursor::KeepAnchor);
        }
        multi->setTextCursor(cursor);
    }
}

QWidget* Controls::find(const QWidget& parent, const QString& name) {
    auto* control = parent.findChild<QWidget*>(name);
    if (!control)
        qCritical("no control named %s", qPrintable(name));
    return control;
}

QString Controls::text(const QWidget* control) {
    if (auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    // The raw text keeps no-break spaces, which the plain text turns into blanks; only the
    // paragraph ends become line breaks again.
    if (auto* text = qobject_cast<const QPlainTextEdit*>(control))
        return text->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return QString();
}

// A box shows the beginning of the text it is given, as a long title or password is read
// from its start.
void Controls::setText(QWidget* control, const QString& text) {
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        box->setText(text);
        box->setCursorPosition(0);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(control))
        multi->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
}

void Controls::empty(const QWidget& parent, const QStringList& names) {
    for (const QString& name : names)
        setText(find(parent, name), QString());
}
