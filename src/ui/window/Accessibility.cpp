#include "ui/window/Accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace {

// Drawn connectors such as "------->", ">>" or "<--": two or more dashes and arrow heads.
const QRegularExpression Connector(QStringLiteral("[-<>=]{2,}"));
const QRegularExpression Spaces(QStringLiteral("\\s+"));

void nameBuddy(const QLabel* label) {
    QWidget* buddy = label->buddy();
    if (buddy && buddy->accessibleName().isEmpty())
        buddy->setAccessibleName(Accessibility::plainCaption(label->text()));
}

// A caption that reads as it is needs no name of its own: the button's caption is read, and
// follows the caption when it changes. A button with a picture only reads its tip.
void nameButton(QAbstractButton* button) {
    if (!button->accessibleName().isEmpty())
        return;
    const QString plain = Accessibility::plainCaption(button->text());
    if (plain.isEmpty())
        button->setAccessibleName(Accessibility::plainCaption(button->toolTip()));
    else if (plain != QString(button->text()).remove(u'&'))
        button->setAccessibleName(plain);
}

// A list is named by the caption of the section it lists.
void nameList(QAbstractItemView* list) {
    if (!list->accessibleName().isEmpty())
        return;
    for (QWidget* frame = list->parentWidget(); frame; frame = frame->parentWidget()) {
        if (const auto* box = qobject_cast<const QGroupBox*>(frame);
            box && !box->title().isEmpty()) {
            list->setAccessibleName(Accessibility::plainCaption(box->title()));
            return;
        }
    }
}

} // namespace

QString Accessibility::plainCaption(const QString& caption) {
    QString plain = caption;
    plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    plain.remove(u'&');
    plain.replace(u'\x01', u'&');
    plain.replace(Connector, QStringLiteral(" "));
    plain = plain.replace(Spaces, QStringLiteral(" ")).trimmed();
    while (plain.endsWith(u':'))
        plain.chop(1);
    return plain.trimmed();
}

void Accessibility::nameControls(QWidget& window) {
    for (const QLabel* label : window.findChildren<QLabel*>())
        nameBuddy(label);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        nameButton(button);
    for (QAbstractItemView* list : window.findChildren<QAbstractItemView*>())
        nameList(list);
}
