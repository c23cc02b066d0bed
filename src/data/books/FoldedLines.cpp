#include "data/books/FoldedLines.h"

#include "data/books/BookLines.h"
#include "data/db/Caseless.h"

#include <algorithm>
#include <string_view>

namespace {

// Overwrites the bytes from the one given up to the one given, or to the end of the room.
void overwrite(std::string& text, size_t from = 0, size_t to = std::string::npos) {
    // Through a volatile pointer, so that the stores are not left out as dead.
    volatile char* p = text.data();
    for (size_t i = from; i < std::min(to, text.capacity()); ++i)
        p[i] = 0;
}

} // namespace

FoldedLines::~FoldedLines() {
    wipe();
}

FoldedLines::FoldedLines(FoldedLines&& other) noexcept
    : text_(std::move(other.text_)), ends_(std::move(other.ends_)) {
    other.wipe();
}

FoldedLines& FoldedLines::operator=(FoldedLines&& other) noexcept {
    if (this != &other) {
        wipe();
        text_.swap(other.text_);
        ends_.swap(other.ends_);
    }
    return *this;
}

FoldedLines FoldedLines::of(const BookLines& lines) {
    FoldedLines folded;
    folded.reserve(lines.size(), lines.bytes());
    for (qsizetype row = 0; row < lines.size(); ++row)
        folded.appendFolding(lines.utf8(row));
    return folded;
}

void FoldedLines::reserve(qsizetype rows, qsizetype bytes) {
    ends_.reserve(size_t(rows));
    makeRoom(size_t(bytes));
}

void FoldedLines::appendFolding(QByteArrayView utf8) {
    // A folded character takes at most one byte more than the character it folds.
    makeRoom(size_t(utf8.size()) * 3 / 2 + 1);
    Caseless::appendFolded(utf8, text_);
    endRow();
}

void FoldedLines::appendFolding(QStringView text) {
    // A character of the basic plane folds to at most three bytes, a pair of surrogates to four.
    makeRoom(size_t(text.size()) * 3);
    Caseless::appendFolded(text, text_);
    endRow();
}

void FoldedLines::appendFolded(QByteArrayView folded) {
    makeRoom(size_t(folded.size()));
    text_.append(folded.data(), size_t(folded.size()));
    endRow();
}

void FoldedLines::insertFolding(qsizetype index, QByteArrayView utf8) {
    std::string folded;
    folded.reserve(size_t(utf8.size()) * 3 / 2 + 1);
    Caseless::appendFolded(utf8, folded);
    insertFolded(index, QByteArrayView(folded.data(), qsizetype(folded.size())));
    overwrite(folded);
}

// The buffer has the room before the bytes move, so they move within it.
void FoldedLines::insertFolded(qsizetype index, QByteArrayView folded) {
    makeRoom(size_t(folded.size()));
    const size_t begin = index == 0 ? 0 : ends_[size_t(index) - 1];
    const auto bytes = size_t(folded.size());
    text_.insert(begin, folded.data(), bytes);
    const auto at = ends_.insert(ends_.begin() + index, begin + bytes);
    for (auto later = at + 1; later != ends_.end(); ++later)
        *later += bytes;
}

// The bytes that the rows after it leave behind when they move are overwritten.
void FoldedLines::remove(qsizetype index) {
    const size_t begin = index == 0 ? 0 : ends_[size_t(index) - 1];
    const size_t bytes = ends_[size_t(index)] - begin;
    text_.erase(begin, bytes);
    overwrite(text_, text_.size() + 1, text_.size() + 1 + bytes);
    const auto at = ends_.erase(ends_.begin() + index);
    for (auto later = at; later != ends_.end(); ++later)
        *later -= bytes;
}

void FoldedLines::endRow() {
    ends_.push_back(text_.size());
}

QByteArrayView FoldedLines::row(qsizetype index) const {
    const size_t begin = index == 0 ? 0 : ends_[size_t(index) - 1];
    return QByteArrayView(text_.data() + begin, qsizetype(ends_[size_t(index)] - begin));
}

bool FoldedLines::contains(qsizetype index, QByteArrayView folded) const {
    const QByteArrayView line = row(index);
    return std::string_view(line.data(), size_t(line.size()))
               .find(std::string_view(folded.data(), size_t(folded.size()))) !=
           std::string_view::npos;
}

void FoldedLines::makeRoom(size_t bytes) {
    const size_t needed = text_.size() + bytes;
    if (needed <= text_.capacity())
        return;
    std::string bigger;
    bigger.reserve(std::max(needed, text_.capacity() * 2));
    bigger.append(text_);
    overwrite(text_);
    text_.swap(bigger);
}

void FoldedLines::wipe() {
    overwrite(text_);
    text_.clear();
    text_.shrink_to_fit();
    ends_.clear();
    ends_.shrink_to_fit();
}
