#include "data/DataFile.h"
#include "ui/App.h"
#include "ui/Module1.h"

#include "ui/Application.h"
#include <QDir>
#include <QStyleFactory>

int main(int argc, char* argv[]) {
    Application application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    App app;
    app.folder = QCoreApplication::applicationDirPath();
    app.settings = Settings::load(QDir(app.folder).filePath(DataFile::SettingsFileName));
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
