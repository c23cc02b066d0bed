#pragma once

#include <QObject>

// Watches the whole program for the user's input: keys, mouse buttons, mouse movement, the
// wheel, touch and what an input method types, in any of the program's windows (the main
// window, its dialogs, the print previews, the print dialogs and menus). It is installed on the
// application, so it sees each of these events before the control it goes to, whatever that
// control does with it.
class ActivityFilter : public QObject {
    Q_OBJECT
  public:
    explicit ActivityFilter(QObject* parent);
    ~ActivityFilter() override;

  signals:
    void inputSeen();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
