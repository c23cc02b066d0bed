#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class Context;
class QProgressDialog;
class QWidget;

// The progress of a long task the user started (an import), shown once it has taken more than
// a moment, with Cancel. The window stays drawn and the inactivity count keeps running while it
// lasts; Cancel or the lock stops the task, which then stores nothing.
class TaskProgress : public QObject {
    Q_OBJECT
  public:
    TaskProgress(Context& context, const QString& label, QWidget* parent);
    ~TaskProgress() override;

    // What the task calls as it goes: how much of how much is done. False once it must stop.
    std::function<bool(qint64 done, qint64 total)> callback();

  private:
    bool report(qint64 done, qint64 total);

    QPointer<QProgressDialog> dialog_;
    bool locked_ = false;
};
