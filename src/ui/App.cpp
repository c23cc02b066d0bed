/*
 * Builds the paths of the data file and the settings file by joining fixed names to the folder.
 */
#include "App.h"

#include "Form4.h"
#include "InstanceLock.h"
#include "data/DataFile.h"

#include <QDir>

App::App() = default;
App::~App() = default;

QString App::dataFilePath() const {
    return QDir(folder).filePath(DataFile::FileName);
}

QString App::settingsFilePath() const {
    return QDir(folder).filePath(DataFile::SettingsFileName);
}
