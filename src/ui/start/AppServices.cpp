/*
 * Hands out the outside services, each made at the first call and owned by its pointer from then
 * on. A pointer filled beforehand is used as it is, which is how tests put in their own.
 */
#include "ui/start/AppServices.h"

#include "data/db/DataFile.h"
#include "net/HttpsRecoverySender.h"
#include "net/SystemConnectionProbe.h"
#include "ui/widgets/DialogPreviewPresenter.h"
#include "ui/window/DesktopUrlOpener.h"

#include <QDir>

AppServices::AppServices() = default;
AppServices::~AppServices() = default;

QString AppServices::dataFilePath() const {
    return QDir(folder).filePath(DataFile::FileName);
}

ConnectionProbe& AppServices::probe() {
    if (!connectionProbe)
        connectionProbe = std::make_unique<SystemConnectionProbe>();
    return *connectionProbe;
}

// The settings must be loaded before the first call: the host is read when the sender is made, and
// later calls return that same sender.
RecoverySender& AppServices::sender() {
    if (!recoverySender)
        recoverySender = std::make_unique<HttpsRecoverySender>(settings.recoveryHost);
    return *recoverySender;
}

UrlOpener& AppServices::opener() {
    if (!urlOpener)
        urlOpener = std::make_unique<DesktopUrlOpener>();
    return *urlOpener;
}

PreviewPresenter& AppServices::presenter() {
    if (!previewPresenter)
        previewPresenter = std::make_unique<DialogPreviewPresenter>();
    return *previewPresenter;
}
