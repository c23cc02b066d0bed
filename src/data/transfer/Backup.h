#pragma once

#include <QString>

class DbConnection;

// A copy of the open data file, encrypted with the same key (a sealed file's copy is sealed
// with the same password and opens with it), made with the
// engine's online backup: the copy is read in one read transaction, so it holds the file as it
// was between two saves, never half of a save that runs meanwhile. The copy opens in the
// program in place of the data file.
namespace Backup {

// Writes the copy to the target path (replacing an earlier file only once the copy is whole).
// Throws DbError for a failure of the engine and StagedFile::Error for one of the file.
void write(DbConnection& source, const QString& target);

} // namespace Backup
