#include "data/books/Settings.h"

#include <QSettings>

Settings Settings::load(const QString& iniPath) {
    const QSettings ini(iniPath, QSettings::IniFormat);
    Settings settings;
    settings.databasePassword =
        ini.value(QStringLiteral("DatabasePassword"), settings.databasePassword).toString();
    settings.codePage = ini.value(QStringLiteral("CodePage"), settings.codePage).toString();
    bool ok = false;
    const int seconds = ini.value(QStringLiteral("ClipboardClearSeconds")).toInt(&ok);
    if (ok && seconds >= 0)
        settings.clipboardClearSeconds = seconds;
    settings.recoveryHost =
        ini.value(QStringLiteral("RecoveryHost"), settings.recoveryHost).toString();
    settings.makerWebAddress =
        ini.value(QStringLiteral("MakerWebAddress"), settings.makerWebAddress).toString();
    return settings;
}
