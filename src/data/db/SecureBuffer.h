#pragma once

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

    unsigned char* data() { return data_; }
    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    void release() noexcept;

    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};
