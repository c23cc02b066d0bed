#pragma once

#include <QApplication>

// The program's application object. Handlers report their own failures; should one escape all
// the same, it is shown to the user here and the program goes on, instead of ending the run
// with the vault's window gone.
class Application : public QApplication {
    Q_OBJECT
  public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
