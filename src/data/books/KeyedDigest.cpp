/*
 * Keyed BLAKE2b digests through libsodium, 32 bytes long, under a random key held in the object.
 * The constructor starts the library before it draws the first key, and both forms of digest read
 * whichever key is current.
 */
#include "data/books/KeyedDigest.h"

#include <sodium.h>
#include <stdexcept>
#include <string>

KeyedDigest::KeyedDigest() {
    // A library already started returns 1, which is no failure.
    if (sodium_init() < 0)
        throw std::runtime_error("The library that makes the digests could not start.");
    renew();
}

KeyedDigest::~KeyedDigest() {
    sodium_memzero(key_.data(), key_.size());
}

void KeyedDigest::renew() {
    crypto_generichash_keygen(key_.data());
}

KeyedDigest::Value KeyedDigest::of(QByteArrayView bytes) const {
    Value digest;
    crypto_generichash(digest.data(), digest.size(),
                       reinterpret_cast<const unsigned char*>(bytes.data()), size_t(bytes.size()),
                       key_.data(), key_.size());
    return digest;
}

KeyedDigest::Value KeyedDigest::of(std::initializer_list<QByteArrayView> parts) const {
    crypto_generichash_state state;
    crypto_generichash_init(&state, key_.data(), key_.size(), Value().size());
    for (const QByteArrayView part : parts) {
        // The lengths mark where each text ends: ("ab", "c") is hashed as 2:ab1:c, ("a", "bc") as
        // 1:a2:bc. A single text given this way therefore differs from its digest by the other
        // overload, which adds no length.
        const std::string length = std::to_string(part.size()) + ':';
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(length.data()),
                                  length.size());
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(part.data()),
                                  size_t(part.size()));
    }
    Value digest;
    crypto_generichash_final(&state, digest.data(), digest.size());
    sodium_memzero(&state, sizeof state);
    return digest;
}
