#include "data/transfer/Csv.h"

namespace {

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

// Reads records from the text one field at a time, counting lines as it goes.
class Reader {
  public:
    explicit Reader(const QString& text) : text_(text) {
        if (text_.startsWith(QChar(0xFEFF)))
            pos_ = 1;
    }

    bool atEnd() const { return pos_ >= text_.size(); }

    Csv::Row next() {
        Csv::Row row;
        row.line = line_;
        for (;;) {
            row.fields << readField(row);
            if (!row.error.isEmpty()) {
                skipRestOfLine();
                return row;
            }
            if (atEnd())
                return row;
            const QChar c = text_.at(pos_);
            if (c == u',') {
                ++pos_;
                continue;
            }
            skipLineBreak();
            return row;
        }
    }

  private:
    QString readField(Csv::Row& row) {
        if (!atEnd() && text_.at(pos_) == u'"')
            return readQuoted(row);
        const qsizetype start = pos_;
        while (!atEnd() && text_.at(pos_) != u',' && !isLineBreak(text_.at(pos_)))
            ++pos_;
        return text_.mid(start, pos_ - start);
    }

    QString readQuoted(Csv::Row& row) {
        ++pos_; // the opening quote
        QString value;
        for (;;) {
            if (atEnd()) {
                row.error = QStringLiteral("a quoted field is not closed");
                return value;
            }
            const QChar c = text_.at(pos_);
            if (c == u'"') {
                if (pos_ + 1 < text_.size() && text_.at(pos_ + 1) == u'"') {
                    value += u'"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            if (c == u'\n' ||
                (c == u'\r' && !(pos_ + 1 < text_.size() && text_.at(pos_ + 1) == u'\n')))
                ++line_;
            value += c;
            ++pos_;
        }
        if (!atEnd() && text_.at(pos_) != u',' && !isLineBreak(text_.at(pos_)))
            row.error = QStringLiteral("text follows a closing quote");
        return value;
    }

    void skipLineBreak() {
        if (text_.at(pos_) == u'\r' && pos_ + 1 < text_.size() && text_.at(pos_ + 1) == u'\n')
            ++pos_;
        ++pos_;
        ++line_;
    }

    void skipRestOfLine() {
        while (!atEnd() && !isLineBreak(text_.at(pos_)))
            ++pos_;
        if (!atEnd())
            skipLineBreak();
    }

    const QString& text_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

bool isBlank(const Csv::Row& row) {
    return row.error.isEmpty() && row.fields.size() == 1 && row.fields.first().isEmpty();
}

} // namespace

QList<Csv::Row> Csv::parse(const QString& text) {
    QList<Row> rows;
    Reader reader(text);
    while (!reader.atEnd()) {
        Row row = reader.next();
        if (!isBlank(row))
            rows << std::move(row);
    }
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
