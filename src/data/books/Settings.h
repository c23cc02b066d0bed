#pragma once

#include <QByteArray>
#include <QString>

class QVariant;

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
    // The label product that "Print all addresses to labels" fills, as brand and part ("Avery
    // 5160"); empty for one label per page. Chosen in Print Features.
    QString labelSheet;
    // The folder of label templates; empty for those the glabels-data package installs.
    QString labelTemplates;

    // The main window's size and place when the program last ended (QWidget::saveGeometry);
    // empty until then.
    QByteArray windowGeometry;

    // Where the settings are kept: a setting the program changes is written there.
    QString file;

    static Settings load(const QString& iniPath);
    // Writes the label sheet into the settings file, keeping its other keys, readable by its
    // owner only. A file that cannot be written is a std::runtime_error saying so; the setting
    // then stays as it was.
    void storeLabelSheet(const QString& key);
    // Writes the window's size and place the same way; a file that cannot be written is a
    // std::runtime_error.
    void storeWindowGeometry(const QByteArray& geometry);

  private:
    void store(const QString& key, const QVariant& value);
};
