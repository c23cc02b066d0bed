#pragma once

#include <QString>

// The program's settings, read from cofferly.ini beside the program. A missing file or key
// means the default.
struct Settings {
    QString databasePassword = QStringLiteral("FigLamp%28");
    QString codePage = QStringLiteral("windows-1252");
    // How long a copied user name or password stays on the clipboard; 0 keeps it.
    int clipboardClearSeconds = 15;

    static Settings load(const QString& iniPath);
};
