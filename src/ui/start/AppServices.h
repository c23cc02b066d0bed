#pragma once

#include "cipher/CodePage.h"
#include "data/books/Settings.h"
#include "data/db/DbConnection.h"
#include "data/db/SealedFile.h"
#include "net/ConnectionProbe.h"
#include "net/RecoverySender.h"
#include "net/UrlOpener.h"
#include "ui/widgets/PreviewPresenter.h"

#include <QString>
#include <memory>

// What the main window is built on, out of one run of the program: the folder of the data file,
// the settings, the code page, the one connection to the data file and the outside world. The run
// (App) holds it together with the window, which therefore need not know the run.
struct AppServices {
    AppServices();
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    QString folder;
    QString dataFilePath() const;

    Settings settings;
    CodePage codePage = CodePage::windows1252();
    // The costs of the key when the data file is sealed; tests seal with the light ones.
    SealedFile::Profile sealProfile = SealedFile::standard();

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
};
