#pragma once

#include "data/db/FileKey.h"

#include <QString>
#include <functional>

class DbConnection;

// Puts the open data file under another key (sealing, unsealing, a new password) so that at
// every moment one of the two keys opens a whole file: the engine exports the file into a copy
// beside it, keyed with the new key; the copy is amended, checked and flushed to the disk, and
// one rename puts it in place of the file. Nothing else may write the file meanwhile.
namespace Rekey {

// What must change together with the key (the account row, for a new password), done on the
// copy before it replaces the file. Throwing abandons the re-key.
using Amend = std::function<void(DbConnection& copy)>;

// The copy beside the data file: its name and this suffix. One left by an interrupted re-key is
// thrown away by the next.
inline constexpr QLatin1String CopySuffix("-rekey");
QString copyPathFor(const QString& dataFilePath);
// Removes the copy an interrupted re-key left, with its journal. Such a copy may be keyed with
// the database password while the file itself is still sealed, so it goes at the next start.
void discardLeftover(const QString& dataFilePath);

// Afterwards the connection is open on the file under the new key. A failure (the file in use
// by another program, a full disk, a copy that is not whole) throws DbError and leaves the file
// as it was, under the old key, with the connection open on it. An empty key is refused: the
// engine would write the file unencrypted.
void to(DbConnection& db, FileKey newKey, const Amend& amend = {});

} // namespace Rekey
