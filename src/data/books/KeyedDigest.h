#pragma once

#include <QByteArrayView>
#include <array>
#include <initializer_list>

// Digests of secrets under a key made for one task alone (a check of the passwords, an import):
// equal texts give equal digests while the task runs, so the task can find the same password
// twice without keeping any, and no digest can be turned back into its text or compared with a
// digest of another task. The key is wiped when the task ends.
class KeyedDigest {
  public:
    using Value = std::array<unsigned char, 32>;

    KeyedDigest(); // with a fresh key
    ~KeyedDigest();
    KeyedDigest(const KeyedDigest&) = delete;
    KeyedDigest& operator=(const KeyedDigest&) = delete;

    // A fresh key: digests made before no longer match.
    void renew();
    Value of(QByteArrayView bytes) const;
    // Of several texts together, each with its length, so that ("ab", "c") and ("a", "bc")
    // differ.
    Value of(std::initializer_list<QByteArrayView> parts) const;

  private:
    std::array<unsigned char, 32> key_;
};
