/*
 * Builds the frame shared by the books: a visible list, a hidden list of record ids, the buttons,
 * a detail frame and the blink timer. The two lists are tied by row number alone, so fill() and
 * clearLists() change them together. The timer starts in the constructor, and applyBlinkRule()
 * later stops or restarts it according to whether the list has rows.
 */
#include "BookSection.h"

#include "core/Colors.h"
#include "core/Controls.h"
#include "core/Twips.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

QFont listFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(8.25);
    return font;
}

} // namespace

BookSection::BookSection(const Names& names, QWidget* parent) : QGroupBox(names.caption, parent) {
    setObjectName(names.section);
    setGeometry(Twips::rect(2520, 120, 8430, 4335));
    setVisible(false);
    setAutoFillBackground(true);

    list = new QListWidget(this);
    list->setObjectName(names.list);
    list->setGeometry(Twips::rect(240, 360, 3255, 2985));
    list->setFont(listFont());
    list->setAutoFillBackground(true);
    Colors::setBackColor(list, Colors::ListBack);
    Colors::setForeColor(list, Colors::ListText);
    list->setSelectionMode(QAbstractItemView::SingleSelection);

    idList = new QListWidget(this);
    idList->setObjectName(names.idList);
    idList->setVisible(false);

    addButton =
        Controls::button(names.add, QStringLiteral("Add"), Twips::rect(240, 3440, 855, 495), this);
    deleteButton = Controls::button(names.remove, QStringLiteral("Delete"),
                                    Twips::rect(2640, 3440, 855, 495), this);
    // Without an edit name, editButton keeps its nullptr, so it must be tested before use.
    if (!names.edit.isEmpty())
        editButton = Controls::button(names.edit, names.editCaption,
                                      Twips::rect(1440, 3440, 855, 495), this);

    detail = new QGroupBox(this);
    detail->setObjectName(names.detail);
    detail->setGeometry(Twips::rect(4080, 0, 4350, 4335));
    detail->setVisible(false);

    blinkTimer = new QTimer(this);
    blinkTimer->setObjectName(names.blinkTimer);
    blinkTimer->setInterval(1000);
    connect(blinkTimer, &QTimer::timeout, this, &BookSection::blinkTick);
    blinkTimer->start();
}

void BookSection::fill(const QStringList& lines, const QStringList& ids) {
    if (!lines.isEmpty()) {
        // The first rows switch the list to bold 12 point; clearLists() does not undo this.
        QFont font = list->font();
        font.setBold(true);
        font.setPointSize(12);
        list->setFont(font);
    }
    // addItems() appends, so filling again without clearLists() would list the same rows twice.
    list->addItems(lines);
    idList->addItems(ids);
}

void BookSection::clearLists() {
    list->clear();
    idList->clear();
}

void BookSection::applyBlinkRule() {
    if (list->count() > 0) {
        // The button face is restored before the timer stops, since a stop during the red phase
        // would leave the button red.
        Colors::setBackColor(addButton, Colors::buttonFace());
        blinkTimer->stop();
    } else {
        blinkTimer->start();
    }
}

void BookSection::blinkTick() {
    const QColor current = Colors::backColor(addButton);
    if (current == Colors::buttonFace())
        Colors::setBackColor(addButton, Colors::BlinkRed);
    else if (current == Colors::BlinkRed)
        Colors::setBackColor(addButton, Colors::buttonFace());
}
