/*
 * Joins the program's folder and the data file's name into the path that start-up opens.
 */
#include "App.h"

#include "DataFile.h"
#include "Form4.h"

#include <QDir>

App::App() = default;
App::~App() = default;

QString App::dataFilePath() const {
    return QDir(folder).filePath(DataFile::FileName);
}
