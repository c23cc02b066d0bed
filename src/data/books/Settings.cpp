/*
 * Reads the settings from an INI file and writes single values back to it. load keeps the path in
 * file, which later writes need. The public store methods change their member only after store has
 * returned, so a failed write leaves the old value in memory.
 */
#include "data/books/Settings.h"

#include <QFile>
#include <QSettings>
#include <stdexcept>

namespace {
const QString LabelSheetKey = QStringLiteral("LabelSheet");
const QString WindowGeometryKey = QStringLiteral("WindowGeometry");
} // namespace

Settings Settings::load(const QString& iniPath) {
    const QSettings ini(iniPath, QSettings::IniFormat);
    Settings settings;
    settings.databasePassword =
        ini.value(QStringLiteral("DatabasePassword"), settings.databasePassword).toString();
    settings.codePage = ini.value(QStringLiteral("CodePage"), settings.codePage).toString();
    // ok stays false for an absent key or text that is no number. The default of 15 then remains,
    // as it does for -5, while 0 is accepted.
    bool ok = false;
    const int seconds = ini.value(QStringLiteral("ClipboardClearSeconds")).toInt(&ok);
    if (ok && seconds >= 0)
        settings.clipboardClearSeconds = seconds;
    settings.recoveryHost =
        ini.value(QStringLiteral("RecoveryHost"), settings.recoveryHost).toString();
    settings.makerWebAddress =
        ini.value(QStringLiteral("MakerWebAddress"), settings.makerWebAddress).toString();
    settings.labelSheet = ini.value(LabelSheetKey).toString();
    settings.labelTemplates = ini.value(QStringLiteral("LabelTemplates")).toString();
    settings.windowGeometry = ini.value(WindowGeometryKey).toByteArray();
    settings.file = iniPath;
    return settings;
}

void Settings::storeLabelSheet(const QString& key) {
    store(LabelSheetKey, key);
    labelSheet = key;
}

void Settings::storeWindowGeometry(const QByteArray& geometry) {
    store(WindowGeometryKey, geometry);
    windowGeometry = geometry;
}

void Settings::store(const QString& key, const QVariant& value) {
    const auto failed = [this] {
        return std::runtime_error(
            QStringLiteral("The settings file %1 could not be written.").arg(file).toStdString());
    };
    if (file.isEmpty())
        throw failed();
    QSettings ini(file, QSettings::IniFormat);
    ini.setValue(key, value);
    // setValue alone changes only what QSettings holds in memory. sync writes it out now, so that
    // the status below can show a failed write.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw failed();
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}
