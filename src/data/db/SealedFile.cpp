/*
 * Turns a password and a 16-byte salt into the raw key of a sealed file. Both ways in end in
 * derive: keyFor takes the salt from the start of an existing file, newKey composes a fresh one.
 * derive lets profileOf check the salt and pick the costs, runs Argon2id, and hands key and salt
 * together to FileKey::raw.
 */
#include "data/db/SealedFile.h"

#include "data/db/DbError.h"

#include <QFile>
#include <array>
#include <sodium.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// The salt: the marker, the format byte, and random bytes up to its 16 bytes.
constexpr qsizetype FormatAt = SealedFile::Marker.size();
// The marker takes bytes 0 to 5 and the format byte 6, so the random part is the 9 bytes from 7 to
// 15.
constexpr qsizetype RandomAt = FormatAt + 1;

constexpr SealedFile::Profile Standard{1, 4, std::size_t(256) << 20};
constexpr SealedFile::Profile Light{2, 1, std::size_t(64) << 20};
// profileOf searches this list, so a format missing from it cannot be opened.
constexpr std::array Profiles{Standard, Light};

bool hasMarker(QByteArrayView header) {
    return header.size() == FileKey::SaltSize && header.startsWith(SealedFile::Marker);
}

const SealedFile::Profile& profileOf(QByteArrayView salt) {
    // What the engine says of any file that the key does not open.
    if (!hasMarker(salt))
        throw DbError(SQLITE_NOTADB, QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)));
    for (const SealedFile::Profile& profile : Profiles) {
        // The cast matters where char is signed: a format of 128 or more would otherwise compare
        // as negative.
        if (static_cast<unsigned char>(salt.at(FormatAt)) == profile.format)
            return profile;
    }
    throw DbError(DbError::UnknownFormat,
                  QStringLiteral("The data file is sealed in a way that this version of "
                                 "Cofferly cannot read."));
}

QByteArray firstBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A shorter file gives fewer bytes, which hasMarker rejects by their number.
    return file.read(FileKey::SaltSize);
}

} // namespace

const SealedFile::Profile& SealedFile::standard() {
    return Standard;
}

const SealedFile::Profile& SealedFile::light() {
    return Light;
}

bool SealedFile::isSealed(const QString& path) {
    return hasMarker(firstBytes(path));
}

FileKey SealedFile::keyFor(const QString& path, const QString& password) {
    return derive(password, firstBytes(path));
}

FileKey SealedFile::newKey(const QString& password, const Profile& profile) {
    if (sodium_init() < 0)
        throw std::runtime_error("the random generator is not available");
    QByteArray salt(FileKey::SaltSize, '\0');
    salt.replace(0, Marker.size(), Marker.toByteArray());
    salt[FormatAt] = char(profile.format);
    randombytes_buf(salt.data() + RandomAt, std::size_t(salt.size() - RandomAt));
    return derive(password, salt);
}

FileKey SealedFile::derive(const QString& password, QByteArrayView salt) {
    // Comes first because crypto_pwhash takes the salt without a length and reads 16 bytes;
    // profileOf throws unless there are exactly that many.
    const Profile& profile = profileOf(salt);
    QByteArray utf8 = password.toUtf8();
    SecureBuffer key(FileKey::RawKeySize);
    const int rc = crypto_pwhash(key.data(), key.size(), utf8.constData(),
                                 static_cast<unsigned long long>(utf8.size()),
                                 reinterpret_cast<const unsigned char*>(salt.data()),
                                 profile.opsLimit, profile.memLimit, crypto_pwhash_ALG_ARGON2ID13);
    // Wiped before the result is looked at, so the copy of the password goes on failure too.
    sodium_memzero(utf8.data(), std::size_t(utf8.size()));
    if (rc != 0)
        throw DbError(SQLITE_NOMEM,
                      QStringLiteral("There is not enough memory to derive the key of the data "
                                     "file."));
    return FileKey::raw(key, salt);
}
