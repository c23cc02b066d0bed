#include "data/db/SecureBuffer.h"

#include <new>
#include <sodium.h>
#include <utility>

SecureBuffer::SecureBuffer(std::size_t size) : size_(size) {
    if (sodium_init() < 0)
        throw std::bad_alloc();
    // An empty secret still gets memory of its own, so that data() is never null.
    data_ = static_cast<unsigned char*>(sodium_malloc(size == 0 ? 1 : size));
    if (!data_)
        throw std::bad_alloc();
}

SecureBuffer::~SecureBuffer() {
    release();
}

SecureBuffer::SecureBuffer(SecureBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

SecureBuffer& SecureBuffer::operator=(SecureBuffer&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void SecureBuffer::release() noexcept {
    // sodium_free wipes the bytes before it gives the memory back.
    if (data_)
        sodium_free(data_);
    data_ = nullptr;
    size_ = 0;
}

void SecureBuffer::wipe(QString& text) {
    // A shared text would be copied by data() and only the copy overwritten.
    if (!text.isEmpty() && text.isDetached())
        sodium_memzero(text.data(), std::size_t(text.size()) * sizeof(QChar));
    text.clear();
}
