#include "ui/books/Form3.h"

#include "data/books/BookDescriptor.h"
#include "data/books/BookStore.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/Twips.h"
#include "ui/window/Context.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

QLabel* hiddenLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setVisible(false);
    return label;
}

} // namespace

// A window of its own rather than a child of the main window, which it disables while it is
// shown: a child would be disabled with it.
Form3::Form3(Context& context, QWidget& mainWindow)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      context_(context), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Cofferly2.2"));
    setFixedSize(Twips::size(7605, 1680));

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(Twips::rect(120, 120, 7245, 600));
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setWordWrap(true);
    QFont large = lblMessage->font();
    large.setPointSize(12);
    large.setBold(true);
    lblMessage->setFont(large);

    cmdNO = Controls::button(QStringLiteral("cmdNO"), QStringLiteral("No"),
                             Twips::rect(1800, 840, 1575, 495), this);
    cmdYES = Controls::button(QStringLiteral("cmdYES"), QStringLiteral("Yes"),
                              Twips::rect(4230, 840, 1575, 495), this);
    connect(cmdNO, &QPushButton::clicked, this, &Form3::cmdNO_Click);
    connect(cmdYES, &QPushButton::clicked, this, &Form3::cmdYES_Click);

    lblList_id = hiddenLabel(QStringLiteral("lblList_id"), this);
    lblSupport_ID = hiddenLabel(QStringLiteral("lblSupport_ID"), this);
    connect(&context, &Context::deleteRequested, this, &Form3::request);
}

void Form3::request(int bookNumber, qint64 id, const QString& line) {
    lblList_id->setText(QString::number(bookNumber));
    lblSupport_ID->setText(QString::number(id));
    show();
    raise();
    activateWindow();
    Form_Activate();
    cmdNO->setFocus();
    lblMessage->setText(QStringLiteral("Are you sure you want to delete ") + line +
                        QStringLiteral(" ?"));
}

// An activation can arrive after the answer has hidden the dialog; only a shown dialog holds the
// main window.
bool Form3::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && isVisible())
        Form_Activate();
    return QWidget::event(event);
}

QPoint Form3::centredPosition() const {
    return {mainWindow_.width() / 2 - width() / 2 + mainWindow_.x(),
            mainWindow_.height() / 2 - height() / 2 + mainWindow_.y()};
}

void Form3::Form_Activate() {
    mainWindow_.setEnabled(false);
    context_.restartInactivity();
    move(centredPosition());
}

// The dialog cannot be moved: a move away from its place over the main window is undone.
void Form3::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isVisible() && pos() != centredPosition())
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                move(centredPosition());
        });
}

void Form3::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cmdNO_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The id is bound as a whole number.
void Form3::deleteRecord() {
    const BookDescriptor* book = Books::byNumber(lblList_id->text().toInt());
    bool ok = false;
    const qint64 id = lblSupport_ID->text().toLongLong(&ok);
    if (book && ok)
        context_.store(*book).remove(id);
}

// A refused deletion is reported and then taken as No.
void Form3::cmdYES_Click() {
    if (!isVisible())
        return;
    const bool deleted = context_.attempt([this] { deleteRecord(); });
    finish(deleted);
}

void Form3::cmdNO_Click() {
    if (isVisible())
        finish(false);
}

void Form3::finish(bool deleted) {
    hide();
    emit answered(deleted);
}

void Form3::closeEvent(QCloseEvent* event) {
    event->accept();
    if (isVisible()) {
        hide();
        emit answered(false);
    }
}
