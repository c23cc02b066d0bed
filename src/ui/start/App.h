#pragma once

#include "ui/start/AppServices.h"

#include <QString>
#include <functional>
#include <memory>

class Form4;
class InstanceLock;

// What one run of the program holds: its folder and settings, the one connection to the data
// file, the main window, and how the program ends. Tests build one per case with a data file
// of their own and a terminator that only records the exit.
struct App : AppServices {
    App();
    ~App();

    // Where the settings were read from; empty means cofferly.ini in the folder.
    QString settingsFile;
    std::function<void(int exitCode)> terminate;

    std::unique_ptr<InstanceLock> instanceLock;
    std::unique_ptr<Form4> window;

    QString settingsFilePath() const;
};
