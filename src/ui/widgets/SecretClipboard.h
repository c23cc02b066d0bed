#pragma once

#include <QByteArray>
#include <QObject>

class QTimer;

// A copied user name or password on the clipboard, marked as a secret, and removed again after
// a delay or when the window locks, but only while the clipboard still holds what was put
// there: another program's copy is never wiped. What was copied is remembered by its digest,
// not kept in memory.
class SecretClipboard : public QObject {
    Q_OBJECT
  public:
    // A delay of 0 seconds leaves the copy until the lock or the end of the program.
    SecretClipboard(int clearSeconds, QObject* parent);

    void put(const QString& text);
    void forget();
    bool holdsOurs() const;

    int clearSeconds() const { return clearSeconds_; }
    QTimer* timer() const { return timer_; }

  signals:
    void forgotten();

  private:
    static QByteArray digest(const QString& text);

    int clearSeconds_;
    QTimer* timer_;
    QByteArray ours_;
};
