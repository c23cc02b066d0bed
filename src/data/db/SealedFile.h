#pragma once

#include "data/db/FileKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstddef>

// A data file sealed with its owner's login password: the key is derived from the password with
// Argon2id and given to the engine as a raw key with its salt. The engine keeps that salt
// unencrypted as the file's first 16 bytes, so the salt carries what a reader needs before it
// has a key: a marker saying that the file is sealed, a format byte naming the costs of the
// derivation, and random bytes. The file alone is enough to open it with the password.
namespace SealedFile {

inline constexpr QByteArrayView Marker = "CfSeal";

// The costs a format byte names. A format once written is read for ever, so that a later
// change of the default costs never strands a file sealed before it.
struct Profile {
    unsigned char format;
    unsigned long long opsLimit;
    std::size_t memLimit;
};

// What a file is sealed with: 256 MiB and four passes, 0.6 to 0.75 s on the machine it was
// chosen on (bench_seal), about what a login may cost.
const Profile& standard();
// 64 MiB and one pass: for tests, which seal many files.
const Profile& light();

// Whether the file begins with the marker. A missing or short file is not sealed.
bool isSealed(const QString& path);

// The key that opens the sealed file with the password, derived with the file's own salt and
// costs. Throws DbError for a file that is not sealed or names costs this version does not know.
FileKey keyFor(const QString& path, const QString& password);

// A key for sealing a file anew: a fresh random salt and the profile's costs.
FileKey newKey(const QString& password, const Profile& profile = standard());

// The derivation itself, with the costs the salt's format byte names.
FileKey derive(const QString& password, QByteArrayView salt);

} // namespace SealedFile
