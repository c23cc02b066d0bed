#include "ui/start/App.h"

#include "data/db/DataFile.h"
#include "net/HttpsRecoverySender.h"
#include "net/SystemConnectionProbe.h"
#include "ui/start/InstanceLock.h"
#include "ui/widgets/DialogPreviewPresenter.h"
#include "ui/window/DesktopUrlOpener.h"
#include "ui/window/Form4.h"

#include <QDir>

App::App() = default;
App::~App() = default;

QString App::dataFilePath() const {
    return QDir(folder).filePath(DataFile::FileName);
}

QString App::settingsFilePath() const {
    if (!settingsFile.isEmpty())
        return settingsFile;
    return QDir(folder).filePath(DataFile::SettingsFileName);
}

ConnectionProbe& App::probe() {
    if (!connectionProbe)
        connectionProbe = std::make_unique<SystemConnectionProbe>();
    return *connectionProbe;
}

RecoverySender& App::sender() {
    if (!recoverySender)
        recoverySender = std::make_unique<HttpsRecoverySender>(settings.recoveryHost);
    return *recoverySender;
}

UrlOpener& App::opener() {
    if (!urlOpener)
        urlOpener = std::make_unique<DesktopUrlOpener>();
    return *urlOpener;
}

PreviewPresenter& App::presenter() {
    if (!previewPresenter)
        previewPresenter = std::make_unique<DialogPreviewPresenter>();
    return *previewPresenter;
}
