#pragma once

#include <QString>
#include <cstddef>

// Bytes of a secret (a derived key, the text the engine is keyed with) in memory that is locked
// so that it is never swapped to disk, fenced by guard pages, and wiped when it is dropped.
class SecureBuffer {
  public:
    // Throws std::bad_alloc when no such memory can be had.
    explicit SecureBuffer(std::size_t size);
    ~SecureBuffer();
    SecureBuffer(SecureBuffer&& other) noexcept;
    SecureBuffer& operator=(SecureBuffer&& other) noexcept;
    SecureBuffer(const SecureBuffer&) = delete;
    SecureBuffer& operator=(const SecureBuffer&) = delete;

    // Overwrites the characters of a text that holds a secret, where no other copy shares
    // them, and empties it.
    static void wipe(QString& text);

    unsigned char* data() { return data_; }
    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    void release() noexcept;

    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};
