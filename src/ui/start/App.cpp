#include "ui/start/App.h"

#include "data/db/DataFile.h"
#include "ui/start/InstanceLock.h"
#include "ui/window/Form4.h"

#include <QDir>

App::App() = default;

// The window goes first, as it uses everything else; the data file is closed before the lock
// that keeps a second copy away from it is given up.
App::~App() {
    window.reset();
    dbConnection.close();
}

QString App::settingsFilePath() const {
    if (!settingsFile.isEmpty())
        return settingsFile;
    return QDir(folder).filePath(DataFile::SettingsFileName);
}
