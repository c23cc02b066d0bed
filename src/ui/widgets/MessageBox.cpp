#include "ui/widgets/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace {
MessageBox::Recorder& recorder() {
    static MessageBox::Recorder instance;
    return instance;
}
bool& nextAnswer() {
    static bool answer = true;
    return answer;
}
} // namespace

void MessageBox::setNextAnswer(bool ok) {
    nextAnswer() = ok;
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

bool MessageBox::ask(const QString& text, const QString& title) {
    if (recorder()) {
        recorder()(title, text);
        return std::exchange(nextAnswer(), true);
    }
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}
