#pragma once

#include <QString>

// The program's settings, read from cofferly.ini beside the program. A missing file or key
// means the default.
struct Settings {
    QString databasePassword = QStringLiteral("FigLamp%28");
    QString codePage = QStringLiteral("windows-1252");

    static Settings load(const QString& iniPath);
};
