/*
 * Registers a callback with MessageBox for as long as the object lives, so that each reported
 * title and text is appended to messages_ until the destructor unhooks it.
 */
#include "MessageRecorder.h"

#include "ui/widgets/MessageBox.h"

MessageRecorder::MessageRecorder() {
    MessageBox::setRecorder([this](const QString& title, const QString& text) {
        messages_.append({title, text});
    });
}

MessageRecorder::~MessageRecorder() {
    MessageBox::setRecorder({});
    MessageBox::resetNextAnswer();
}

QStringList MessageRecorder::texts() const {
    QStringList texts;
    for (const Message& message : messages_)
        texts.append(message.text);
    return texts;
}
