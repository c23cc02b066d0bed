/*
 * Shows a message or question as a modal box or, while a recorder is set, hands title and text to
 * the recorder and opens no box. Recorder and prepared answer are function-local statics shared by
 * the whole program. Only a question asked under a recorder reads the prepared answer, and it uses
 * it up.
 */
#include "ui/widgets/MessageBox.h"

#include "ui/widgets/Controls.h"

#include <QApplication>
#include <QPushButton>
#include <optional>
#include <utility>

namespace {
MessageBox::Recorder& recorder() {
    static MessageBox::Recorder instance;
    return instance;
}
std::optional<QMessageBox::StandardButton>& nextAnswer() {
    static std::optional<QMessageBox::StandardButton> answer;
    return answer;
}
} // namespace

void MessageBox::setNextAnswer(bool ok) {
    setNextButton(ok ? QMessageBox::Ok : QMessageBox::Cancel);
}

void MessageBox::setNextButton(QMessageBox::StandardButton button) {
    nextAnswer() = button;
}

void MessageBox::resetNextAnswer() {
    nextAnswer().reset();
}

void MessageBox::setRecorder(Recorder r) {
    recorder() = std::move(r);
}

void MessageBox::show(const QString& text, const QString& title) {
    if (recorder()) {
        recorder()(title, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void MessageBox::show(const AboutBox& message) {
    // This returns only once the box is closed, so the focus moves after the message has been
    // read; under a recorder it moves at once.
    show(message.text);
    Controls::focusToCorrect(message.box, message.mark);
}

bool MessageBox::ask(const QString& text, const QString& title) {
    if (recorder()) {
        recorder()(title, text);
        // The exchange empties the stored answer as it reads it: after setNextAnswer(false) the
        // first question gives false, the second true.
        return std::exchange(nextAnswer(), std::nullopt).value_or(QMessageBox::Ok) ==
               QMessageBox::Ok;
    }
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

QMessageBox::StandardButton MessageBox::choose(const QString& text, const QList<Button>& buttons,
                                               QMessageBox::StandardButton defaultButton,
                                               QMessageBox::StandardButton escapeButton,
                                               const QString& title) {
    if (recorder()) {
        recorder()(title, text);
        return std::exchange(nextAnswer(), std::nullopt).value_or(defaultButton);
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // The default and escape buttons are looked up among the buttons added here, so both must be
    // in the list and are set after the loop.
    for (const Button& button : buttons) {
        QPushButton* added = box.addButton(button.button);
        if (!button.caption.isEmpty())
            added->setText(button.caption);
    }
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escapeButton);
    box.exec();
    return box.standardButton(box.clickedButton());
}
