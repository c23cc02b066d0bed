#pragma once

#include <QString>

class DbConnection;

// The data file itself: its name, the number of its form, and the making of a new one.
namespace DataFile {

inline const QString FileName = QStringLiteral("cfdb.mdb");
inline const QString SettingsFileName = QStringLiteral("cofferly.ini");

// The form of the data file that this program reads and makes, kept in the file's header (the
// engine's user_version). Files made before the form was numbered hold 0 and have this form.
// A change of the form counts it up.
inline constexpr int FormatVersion = 1;

// Makes a new data file with every table and the supplied rows (the installation row, the
// print sizes and the agreement text), encrypted with the given password and stamped with the
// form number above. The build makes the supplied cfdb.mdb with it; tests make their own copies
// with it.
void make(const QString& path, const QString& password);

// The form number stamped in the open data file. Reading it changes nothing.
qint64 formatVersion(DbConnection& db);
// Refuses, with a DbError that names both numbers, a data file of a form this program does not
// know, such as one written by a newer version, before anything of it is read or changed.
void checkFormat(DbConnection& db);

} // namespace DataFile
