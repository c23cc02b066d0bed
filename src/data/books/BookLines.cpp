/*
 * Packs list lines into one UTF-8 buffer, where text_, ends_ and ids_ must change together so that
 * a row means the same line in each.
 */
#include "data/books/BookLines.h"

QString BookLines::line(qsizetype row) const {
    return QString::fromUtf8(utf8(row));
}

QByteArrayView BookLines::utf8(qsizetype row) const {
    // A line begins where the one before it ends. The view points into text_ and does not outlast
    // a change to it.
    const qsizetype begin = row == 0 ? 0 : ends_.at(row - 1);
    return QByteArrayView(text_.constData() + begin, ends_.at(row) - begin);
}

void BookLines::reserve(qsizetype rows) {
    ends_.reserve(rows);
    ids_.reserve(rows);
}

void BookLines::append(qint64 id, const char* utf8, qsizetype bytes) {
    text_.append(utf8, bytes);
    ends_.append(text_.size());
    ids_.append(id);
}

void BookLines::extendLast(const char* utf8, qsizetype bytes) {
    text_.append(utf8, bytes);
    // Needs a line already appended; BookStore::list() appends an empty one first.
    ends_.last() = text_.size();
}

void BookLines::squeeze() {
    text_.squeeze();
    ends_.squeeze();
    ids_.squeeze();
}

void BookLines::insert(qsizetype row, qint64 id, QByteArrayView utf8) {
    const qsizetype begin = row == 0 ? 0 : ends_.at(row - 1);
    text_.insert(begin, utf8.data(), utf8.size());
    ends_.insert(row, begin + utf8.size());
    // Later lines move back by the new bytes: with ends 3 and 7, two bytes at row 1 give 3, 5 and
    // 9.
    for (qsizetype later = row + 1; later < ends_.size(); ++later)
        ends_[later] += utf8.size();
    ids_.insert(row, id);
}

void BookLines::remove(qsizetype row) {
    const qsizetype begin = row == 0 ? 0 : ends_.at(row - 1);
    const qsizetype bytes = ends_.at(row) - begin;
    text_.remove(begin, bytes);
    ends_.remove(row);
    // Starts at row itself, which now holds the end of the following line.
    for (qsizetype later = row; later < ends_.size(); ++later)
        ends_[later] -= bytes;
    ids_.remove(row);
}
