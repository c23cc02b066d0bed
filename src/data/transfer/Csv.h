#pragma once

#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <optional>
#include <stdexcept>

class QIODevice;

// Comma-separated values as RFC 4180 writes them: fields separated by commas, records by line
// breaks, a field in double quotes when it holds a comma, a quote or a line break, a quote
// inside such a field written twice. Reading also accepts LF and lone CR line ends (files
// written on other systems) and a leading byte-order mark.
namespace Csv {

struct Row {
    int line = 0; // the line on which the record starts, counting from 1
    QStringList fields;
    QString error; // empty when the record is well formed
};

// A quoted field that is still open at the end of the file: every line after its opening quote
// would be read as part of it, so the file as a whole cannot be trusted.
class UnclosedQuote : public std::runtime_error {
  public:
    explicit UnclosedQuote(int line);
    int line() const { return line_; }

  private:
    int line_;
};

// The file is not UTF-8 text.
class NotUtf8 : public std::runtime_error {
  public:
    NotUtf8();
};

// Reads the records of a UTF-8 file one at a time, holding no more than the record at hand, so
// a file of any size is read in flat memory. A malformed record carries its error and the
// reading goes on with the next line; blank lines are left out.
class Reader {
  public:
    explicit Reader(QIODevice& device);

    // The next record, or none at the end of the file. Throws UnclosedQuote and NotUtf8.
    std::optional<Row> next();
    // How many bytes of the file have been read, for a progress bar.
    qint64 bytesRead() const { return bytesRead_; }
    // The number of the last line read.
    int lastLine() const { return line_ - (atLineStart_ ? 1 : 0); }

  private:
    bool have(qsizetype count = 1);
    QChar at(qsizetype offset = 0) const { return buffer_.at(pos_ + offset); }
    Row readRow();
    QString readField(Row& row);
    QString readQuoted(Row& row);
    void skipLineBreak();
    void skipRestOfLine();

    QIODevice& device_;
    QStringDecoder decoder_;
    QString buffer_;
    qsizetype pos_ = 0;
    qint64 bytesRead_ = 0;
    int line_ = 1;
    bool atLineStart_ = true;
    bool ended_ = false;
};

// Every record of the text (see Reader).
QList<Row> parse(const QString& text);

// One field as it is written: quoted when it must be, or when it begins or ends with a blank,
// which some readers would otherwise drop.
QString field(const QString& value);
// One record with its CRLF line end.
QString record(const QStringList& values);

// A spreadsheet runs a cell that begins with =, +, -, @, a tab or a carriage return as a
// formula. Such a value is written with a leading apostrophe, which spreadsheets show as "text
// follows"; so is one that already begins with apostrophes before such a character, so that
// reading takes exactly one apostrophe off again and every value comes back as it was.
QString guardFormula(const QString& value);
QString unguardFormula(const QString& value);

} // namespace Csv
