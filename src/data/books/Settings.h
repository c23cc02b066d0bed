#pragma once

#include <QString>

// The program's settings, read from cofferly.ini beside the program. A missing file or key
// means the default.
struct Settings {
    QString databasePassword = QStringLiteral("FigLamp%28");
    QString codePage = QStringLiteral("windows-1252");
    // How long a copied user name or password stays on the clipboard; 0 keeps it.
    int clipboardClearSeconds = 15;
    // The password recovery service, "host" or "host:port", reached over HTTPS. The default lies
    // under a name that never resolves: until it is set, the recovery reports that there is no
    // connection to the service.
    QString recoveryHost = QStringLiteral("recovery.cofferly.invalid");
    // The maker's web address, shown by the link on the main window.
    QString makerWebAddress = QStringLiteral("https://www.cofferly.invalid/");

    static Settings load(const QString& iniPath);
};
