#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <string>
#include <vector>

class BookLines;

// Texts folded for a search (see Caseless::appendFolded), row for row, in one buffer with their
// end offsets: a search folds each line once and then only looks for the folded text in them.
// The buffer may hold decrypted text, so it is overwritten before it is let go: when it grows,
// when a row is taken out, when it is emptied and when it is destroyed. It is never copied, only
// moved.
class FoldedLines {
  public:
    FoldedLines() = default;
    ~FoldedLines();
    FoldedLines(FoldedLines&& other) noexcept;
    FoldedLines& operator=(FoldedLines&& other) noexcept;
    FoldedLines(const FoldedLines&) = delete;
    FoldedLines& operator=(const FoldedLines&) = delete;

    // Every line of the book, folded.
    static FoldedLines of(const BookLines& lines);

    qsizetype size() const { return qsizetype(ends_.size()); }
    qsizetype bytes() const { return qsizetype(text_.size()); }
    bool isEmpty() const { return ends_.empty(); }

    // Appends one row: a text to fold, or one folded already.
    void appendFolding(QByteArrayView utf8);
    void appendFolding(QStringView text);
    void appendFolded(QByteArrayView folded);
    // Puts one row in before the row given, or takes one out; the rows after it move by one.
    void insertFolding(qsizetype index, QByteArrayView utf8);
    void insertFolded(qsizetype index, QByteArrayView folded);
    void remove(qsizetype index);

    QByteArrayView row(qsizetype index) const;
    // Whether the row holds the folded text; every row holds the empty text.
    bool contains(qsizetype index, QByteArrayView folded) const;

    void reserve(qsizetype rows, qsizetype bytes);
    // Overwrites the buffer and lets it go.
    void wipe();

  private:
    // Makes room for the bytes without leaving a copy of the text in memory let go.
    void makeRoom(size_t bytes);
    void endRow();

    std::string text_;
    std::vector<size_t> ends_;
};
