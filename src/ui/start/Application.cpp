/*
 * Wraps event delivery so that an escaping std::exception becomes a message box and the event
 * counts as unhandled. Exceptions of other types still pass through.
 */
#include "ui/start/Application.h"

#include "ui/widgets/MessageBox.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        MessageBox::show(QStringLiteral("The action could not be completed, so nothing was "
                                        "saved.\n\n%1")
                             .arg(QString::fromUtf8(error.what())));
    }
    return false;
}
