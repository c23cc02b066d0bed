#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// A book's list lines with their record ids, as one pass over the list query leaves them: the
// lines in one UTF-8 buffer with their end offsets, the ids as plain integers. Sixty thousand
// lines take about a fifth of what a string object per line would.
class BookLines {
  public:
    qsizetype size() const { return ids_.size(); }
    bool isEmpty() const { return ids_.isEmpty(); }

    QString line(qsizetype row) const;
    // The line as stored, and the bytes of all lines together.
    QByteArrayView utf8(qsizetype row) const;
    qsizetype bytes() const { return text_.size(); }
    qint64 id(qsizetype row) const { return ids_.at(row); }
    // The row that holds the id, or -1.
    qsizetype rowOf(qint64 id) const { return ids_.indexOf(id); }

    void reserve(qsizetype rows);
    void append(qint64 id, const char* utf8, qsizetype bytes);
    // Joins parts onto the line last appended.
    void extendLast(const char* utf8, qsizetype bytes);
    void squeeze();

    // The line of a record put in or taken out at a row; the rows after it move by one.
    struct Edit {
        enum Kind { Insert, Remove };
        Kind kind;
        qsizetype row;
        qint64 id;
    };
    void insert(qsizetype row, qint64 id, QByteArrayView utf8);
    void remove(qsizetype row);

  private:
    QByteArray text_;
    QList<qsizetype> ends_;
    QList<qint64> ids_;
};
