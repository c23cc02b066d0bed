/*
 * Supplies the program's names from literals and two build macros. setNames() has to run before
 * standard folders are looked up, because Qt builds those paths from the organisation and
 * application names.
 */
#include "ui/start/AppIdentity.h"

#include "ui/widgets/PictureIconEngine.h"

#include <QGuiApplication>

QString AppIdentity::desktopFileId() {
    return QStringLiteral(COFFERLY_APP_ID);
}

void AppIdentity::setNames() {
    QCoreApplication::setOrganizationName(QStringLiteral("Cofferly"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("cofferly.org"));
    QCoreApplication::setApplicationName(QStringLiteral("cofferly"));
    QCoreApplication::setApplicationVersion(QStringLiteral(COFFERLY_VERSION));
    QGuiApplication::setDesktopFileName(desktopFileId());
}

QIcon AppIdentity::icon() {
    return PictureIconEngine::icon(QStringLiteral("logo"));
}
