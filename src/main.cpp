/*
 * Starts the program: a call that can be answered without a window returns first, then the Qt
 * application is made, the data location prepared and the main module run. Each stage can end the
 * process with its own exit code.
 */
#include "ui/start/App.h"
#include "ui/start/AppIdentity.h"
#include "ui/start/Application.h"
#include "ui/start/DataLocation.h"
#include "ui/start/Module1.h"

#include <QStyleFactory>

int main(int argc, char* argv[]) {
    AppIdentity::setNames();
    if (const auto answered = DataLocation::answerWithoutWindow(argc, argv))
        return *answered;

    // Must exist before the style is set and before arguments() is asked.
    Application application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(AppIdentity::icon());

    App app;
    const auto places = DataLocation::standardPlaces();
    if (const auto failed = DataLocation::prepare(app, QCoreApplication::arguments(), places))
        return *failed;
    // QCoreApplication::exit() does nothing while no event loop runs. If Main() already calls
    // terminate, ended keeps exec() from starting and waiting for an exit that has passed.
    bool ended = false;
    int exitCode = 0;
    app.terminate = [&](int code) {
        ended = true;
        exitCode = code;
        QCoreApplication::exit(code);
    };

    Module1::Main(app);
    if (ended)
        return exitCode;
    return QApplication::exec();
}
