/*
 * Shows a message in a modal box with an OK button, or hands it to the recorder if one is set, and
 * then opens no box.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {
MessageBox::Recorder& recorder() {
    static MessageBox::Recorder instance;
    return instance;
}
} // namespace

void MessageBox::setRecorder(Recorder r) {
    recorder() = std::move(r);
}

void MessageBox::show(const QString& text, const QString& title) {
    if (recorder()) {
        // The recorder takes the title first, the reverse of show's own order.
        recorder()(title, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}
