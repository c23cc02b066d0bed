#include "data/db/FileKey.h"

#include <cstring>
#include <sodium.h>
#include <stdexcept>

namespace {

// The engine takes a raw key with its salt as x'<64 hex digits of key><32 of salt>'.
constexpr std::size_t RawTextSize = 2 + 2 * (FileKey::RawKeySize + FileKey::SaltSize) + 1;

} // namespace

FileKey::FileKey(SecureBuffer text, QByteArray salt)
    : text_(std::move(text)), salt_(std::move(salt)) {}

FileKey FileKey::passphrase(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    SecureBuffer buffer(std::size_t(utf8.size()));
    std::memcpy(buffer.data(), utf8.constData(), std::size_t(utf8.size()));
    sodium_memzero(utf8.data(), std::size_t(utf8.size()));
    return FileKey(std::move(buffer), {});
}

FileKey FileKey::raw(const SecureBuffer& key, QByteArrayView salt) {
    if (key.size() != RawKeySize || salt.size() != SaltSize)
        throw std::invalid_argument("a raw key takes 32 key bytes and 16 salt bytes");
    SecureBuffer text(RawTextSize);
    char* out = reinterpret_cast<char*>(text.data());
    out[0] = 'x';
    out[1] = '\'';
    // Each hex run ends in a zero byte, which the next run, and then the closing quote,
    // overwrite.
    sodium_bin2hex(out + 2, 2 * RawKeySize + 1, key.data(), RawKeySize);
    sodium_bin2hex(out + 2 + 2 * RawKeySize, 2 * SaltSize + 1,
                   reinterpret_cast<const unsigned char*>(salt.data()), SaltSize);
    out[RawTextSize - 1] = '\'';
    return FileKey(std::move(text), salt.toByteArray());
}

FileKey FileKey::copy() const {
    SecureBuffer text(text_.size());
    std::memcpy(text.data(), text_.data(), text_.size());
    return FileKey(std::move(text), salt_);
}
