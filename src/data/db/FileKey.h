#pragma once

#include "data/db/SecureBuffer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// What the engine keys a data file with, kept in secure memory. A passphrase (the
// DatabasePassword setting) is stretched by the engine itself with the random salt it keeps at
// the start of the file. A raw key is a 256-bit key given with a 16-byte salt of our own, which
// the engine writes unencrypted as the first bytes of a file it makes.
class FileKey {
  public:
    static constexpr int RawKeySize = 32;
    static constexpr int SaltSize = 16;

    static FileKey passphrase(const QString& text);
    // The key must hold RawKeySize bytes and the salt SaltSize bytes.
    static FileKey raw(const SecureBuffer& key, QByteArrayView salt);

    FileKey copy() const;

    // The text handed to the engine, as it reads it.
    const char* data() const { return reinterpret_cast<const char*>(text_.data()); }
    int size() const { return int(text_.size()); }
    // The salt given with a raw key; empty for a passphrase.
    QByteArray salt() const { return salt_; }

  private:
    FileKey(SecureBuffer text, QByteArray salt);

    SecureBuffer text_;
    QByteArray salt_;
};
