#include "data/transfer/Csv.h"

#include <QBuffer>
#include <QIODevice>
#include <QRegularExpression>

namespace {

// How much of the file is decoded at a time.
constexpr qint64 ChunkBytes = 64 * 1024;
// A field longer than this is not kept: a well-formed passwords file never holds one, and a
// quote that runs on through the file must not take the file into memory.
constexpr qsizetype LongestField = 1024 * 1024;

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

QString tooLong() {
    return QStringLiteral("a field is longer than %1 characters").arg(LongestField);
}

bool isBlank(const Csv::Row& row) {
    return row.error.isEmpty() && row.fields.size() == 1 && row.fields.first().isEmpty();
}

// A value that a spreadsheet would run, after any apostrophes already in front of it.
const QRegularExpression& formulaStart() {
    static const QRegularExpression pattern(QStringLiteral("^'*[=+\\-@\\t\\r]"));
    return pattern;
}

} // namespace

Csv::UnclosedQuote::UnclosedQuote(int line)
    : std::runtime_error("a quoted field is not closed"), line_(line) {}

Csv::NotUtf8::NotUtf8() : std::runtime_error("the file is not UTF-8 text") {}

Csv::Reader::Reader(QIODevice& device) : device_(device), decoder_(QStringDecoder::Utf8) {}

// Makes sure that `count` characters from the current one are in the buffer.
bool Csv::Reader::have(qsizetype count) {
    while (pos_ + count > buffer_.size()) {
        if (ended_)
            return false;
        const QByteArray chunk = device_.read(ChunkBytes);
        if (chunk.isEmpty()) {
            ended_ = true;
            buffer_ += decoder_.decode(QByteArrayView());
        } else {
            bytesRead_ += chunk.size();
            buffer_ += decoder_.decode(chunk);
        }
        if (decoder_.hasError())
            throw NotUtf8();
    }
    return true;
}

std::optional<Csv::Row> Csv::Reader::next() {
    for (;;) {
        // What was read before this record is not needed again.
        buffer_.remove(0, pos_);
        pos_ = 0;
        if (!have())
            return std::nullopt;
        if (line_ == 1 && at() == QChar(0xFEFF))
            ++pos_;
        Row row = readRow();
        if (!isBlank(row))
            return row;
    }
}

Csv::Row Csv::Reader::readRow() {
    Row row;
    row.line = line_;
    atLineStart_ = false;
    for (;;) {
        row.fields << readField(row);
        if (!row.error.isEmpty()) {
            skipRestOfLine();
            return row;
        }
        if (!have())
            return row;
        if (at() == u',') {
            ++pos_;
            continue;
        }
        skipLineBreak();
        return row;
    }
}

QString Csv::Reader::readField(Row& row) {
    if (have() && at() == u'"')
        return readQuoted(row);
    QString value;
    while (have() && at() != u',' && !isLineBreak(at())) {
        if (value.size() < LongestField)
            value += at();
        else
            row.error = tooLong();
        ++pos_;
    }
    return value;
}

QString Csv::Reader::readQuoted(Row& row) {
    const int opened = line_;
    ++pos_; // the opening quote
    QString value;
    for (;;) {
        if (!have())
            throw UnclosedQuote(opened);
        const QChar c = at();
        if (c == u'"') {
            if (have(2) && at(1) == u'"') {
                value += u'"';
                pos_ += 2;
                continue;
            }
            ++pos_;
            break;
        }
        if (c == u'\n' || (c == u'\r' && !(have(2) && at(1) == u'\n')))
            ++line_;
        if (value.size() < LongestField)
            value += c;
        else
            row.error = tooLong();
        ++pos_;
        // The part of a long field already read is dropped from the buffer as it goes.
        if (pos_ > ChunkBytes) {
            buffer_.remove(0, pos_);
            pos_ = 0;
        }
    }
    if (row.error.isEmpty() && have() && at() != u',' && !isLineBreak(at()))
        row.error = QStringLiteral("text follows a closing quote");
    return value;
}

void Csv::Reader::skipLineBreak() {
    if (at() == u'\r' && have(2) && at(1) == u'\n')
        ++pos_;
    ++pos_;
    ++line_;
    atLineStart_ = true;
}

void Csv::Reader::skipRestOfLine() {
    while (have() && !isLineBreak(at()))
        ++pos_;
    if (have())
        skipLineBreak();
}

QList<Csv::Row> Csv::parse(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    QBuffer device(&utf8);
    device.open(QIODevice::ReadOnly);
    Reader reader(device);
    QList<Row> rows;
    while (auto row = reader.next())
        rows << std::move(*row);
    return rows;
}

QString Csv::field(const QString& value) {
    const bool mustQuote =
        value.contains(u',') || value.contains(u'"') || value.contains(u'\n') ||
        value.contains(u'\r') ||
        (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!mustQuote)
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString Csv::record(const QStringList& values) {
    QStringList fields;
    fields.reserve(values.size());
    for (const QString& value : values)
        fields << field(value);
    return fields.join(u',') + QStringLiteral("\r\n");
}

QString Csv::guardFormula(const QString& value) {
    return formulaStart().match(value).hasMatch() ? u'\'' + value : value;
}

QString Csv::unguardFormula(const QString& value) {
    return value.startsWith(u'\'') && formulaStart().match(value).hasMatch() ? value.mid(1) : value;
}
