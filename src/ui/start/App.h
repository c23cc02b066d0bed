#pragma once

#include "cipher/CodePage.h"
#include "data/books/Settings.h"
#include "data/db/DbConnection.h"
#include "net/ConnectionProbe.h"
#include "net/RecoverySender.h"
#include "net/UrlOpener.h"
#include "ui/widgets/PreviewPresenter.h"

#include <QString>
#include <functional>
#include <memory>

class Form4;
class InstanceLock;

// What one run of the program holds: its folder and settings, the one connection to the data
// file, the main window, and how the program ends. Tests build one per case with a data file
// of their own and a terminator that only records the exit.
struct App {
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    QString folder;
    // Where the settings were read from; empty means cofferly.ini in the folder.
    QString settingsFile;
    Settings settings;
    CodePage codePage = CodePage::windows1252();
    std::function<void(int exitCode)> terminate;

    std::unique_ptr<InstanceLock> instanceLock;
    // The outside world, replaceable by tests. Left empty, each is made from the settings at
    // first use: the machine's connection check, HTTPS to RecoveryHost, the desktop's browser,
    // print preview dialogs.
    std::unique_ptr<ConnectionProbe> connectionProbe;
    std::unique_ptr<RecoverySender> recoverySender;
    std::unique_ptr<UrlOpener> urlOpener;
    std::unique_ptr<PreviewPresenter> previewPresenter;
    ConnectionProbe& probe();
    RecoverySender& sender();
    UrlOpener& opener();
    PreviewPresenter& presenter();

    DbConnection dbConnection;
    std::unique_ptr<Form4> window;

    QString dataFilePath() const;
    QString settingsFilePath() const;
};
