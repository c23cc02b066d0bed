#pragma once

#include <QString>

// Makes a new data file with every table and the supplied rows (the installation row, the
// print sizes and the agreement text), encrypted with the given password. The build makes the
// supplied cfdb.mdb with it; tests make their own copies with it.
namespace DataFile {

inline const QString FileName = QStringLiteral("cfdb.mdb");
inline const QString SettingsFileName = QStringLiteral("cofferly.ini");

void make(const QString& path, const QString& password);

} // namespace DataFile
