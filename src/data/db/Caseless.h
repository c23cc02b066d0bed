#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <string>

struct sqlite3;

// The letter order of the lists and the login's user name match: letter case and accents are
// ignored for every letter (so "élan" sorts before "Zebra" and "ZOË" finds "zoë"); where two
// texts differ only in accents, the accents decide the order, so two texts are equal only when
// they differ in letter case alone. The engine's own NOCASE folds ASCII only.
namespace Caseless {

inline constexpr const char* CollationName = "CASELESS";

int compare(QByteArrayView left, QByteArrayView right);

// The text as that order sees it first: every letter case-folded and without its accents, and
// combining accents left out, appended as UTF-8. A search that looks for one folded text inside
// another ignores what the order ignores.
void appendFolded(QByteArrayView utf8, std::string& out);
void appendFolded(QStringView text, std::string& out);
std::string folded(QStringView text);

// Registers the collation on a connection. It is named in the queries that need it, never in
// the schema, so the standard sqlcipher tool still reads the data file.
void registerOn(sqlite3* db);

} // namespace Caseless
