#pragma once

#include <QIcon>
#include <QString>

// How the program names itself to the desktop: the names under which the user's data and
// settings folders are found, the desktop file that describes it, and its icon.
namespace AppIdentity {

// The desktop file's name without ".desktop", which also names the installed icon.
QString desktopFileId();

// Sets organisation, application name, version and desktop file name. Needs no application
// object, so --help and --version can use the names before any window exists.
void setNames();

// The program's icon (the coffer picture), drawn at whatever size the desktop asks for.
QIcon icon();

} // namespace AppIdentity
