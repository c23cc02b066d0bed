#pragma once

#include <QLabel>

class QTimer;
class SecretClipboard;

// The note beside the copy buttons while a copy is on the clipboard: the seconds left before it
// is cleared, counted down, or only that it was copied where it stays until the lock. It hides
// when the copy leaves the clipboard.
class ClipboardNote : public QLabel {
    Q_OBJECT
  public:
    ClipboardNote(SecretClipboard& clipboard, const QString& name, const QRect& geometry,
                  QWidget* parent);

    // After a copy: the note shows, and counts down while the delay runs.
    void showCopied();

  public slots:
    void tick();

  private:
    void stop();

    SecretClipboard& clipboard_;
    QTimer* ticker_;
};
