#pragma once

#include <QList>
#include <QString>

// Captures every message box while it lives; the program's message boxes return at once.
class MessageRecorder {
  public:
    struct Message {
        QString title;
        QString text;
    };

    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const QList<Message>& messages() const { return messages_; }
    QStringList texts() const;
    void clear() { messages_.clear(); }
    void remove(qsizetype index) { messages_.removeAt(index); }

  private:
    QList<Message> messages_;
};
