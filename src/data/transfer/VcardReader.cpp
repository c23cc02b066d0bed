/*
 * Turns the lines of a device into contacts, one for each call of next(). Physical lines are
 * gathered in pending_ while continues() takes them; the first line that does not belong makes
 * finish() hand the gathered property to take(), and only then may begin() overwrite the pending
 * state with the new line. take() fills current_ between BEGIN and END and moves it to done_, from
 * where next() returns it. The first property that is not blank must be BEGIN:VCARD, otherwise
 * notVcard() throws.
 */
#include "data/transfer/VcardReader.h"

#include "data/transfer/VcardText.h"

#include <QIODevice>

namespace {

// The most that one read brings in; a longer line comes in pieces, and lineCut_ tells that more of
// it is waiting.
constexpr qint64 PieceSize = 16 * 1024;
const QByteArray ByteOrderMark("\xEF\xBB\xBF");

// The index of the ":" that ends the name and parameters, passing over quoted parameter values.
qsizetype headerEnd(const QByteArray& logical) {
    // In A;X="a:b":c the colon at index 6 is quoted, so the result is 9. A quote that is never
    // closed hides every later colon and gives -1.
    bool quoted = false;
    for (qsizetype i = 0; i < logical.size(); ++i) {
        const char c = logical.at(i);
        if (c == '"')
            quoted = !quoted;
        else if (c == ':' && !quoted)
            return i;
    }
    return -1;
}

// Splits at the separator wherever it is not inside double quotes.
QList<QByteArray> splitUnquoted(const QByteArray& text, char separator) {
    QList<QByteArray> parts;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == '"')
            quoted = !quoted;
        else if (text.at(i) == separator && !quoted) {
            parts << text.mid(start, i - start);
            start = i + 1;
        }
    }
    // The rest is added even when empty, so the result has at least one part; propertyOf() relies
    // on that when it takes the first.
    parts << text.mid(start);
    return parts;
}

QString parameterValue(const QByteArray& raw) {
    QByteArray value = raw.trimmed();
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    // 4.0 writes a quote, a line break and a caret in a parameter as ^', ^n and ^^.
    value.replace("^'", "\"").replace("^n", "\n").replace("^^", "^");
    return QString::fromUtf8(value);
}

// Commas divide twice: first outside quotes, then, once parameterValue() has removed the quotes,
// inside them, so TYPE="work,voice" gives the values work and voice. Without "=" the name stays
// empty and the whole text is the value, as types() expects.
VcardProperty::Parameter parameterOf(const QByteArray& raw) {
    VcardProperty::Parameter parameter;
    const qsizetype equals = raw.indexOf('=');
    const QByteArray values = equals < 0 ? raw : raw.mid(equals + 1);
    if (equals >= 0)
        parameter.name = QString::fromLatin1(raw.left(equals).trimmed()).toUpper();
    // 4.0 may quote a whole list: TYPE="work,voice".
    for (const QByteArray& value : splitUnquoted(values, ','))
        parameter.values << parameterValue(value).split(u',', Qt::SkipEmptyParts);
    return parameter;
}

// Works on the raw line, because begin() must know the name before the property is complete.
// "item1.photo;X=1:" gives "PHOTO"; without a dot, lastIndexOf() is -1 and the whole name is kept.
QByteArray nameOf(const QByteArray& line) {
    qsizetype end = 0;
    while (end < line.size() && line.at(end) != ';' && line.at(end) != ':')
        ++end;
    const QByteArray name = line.left(end).trimmed().toUpper();
    return name.mid(name.lastIndexOf('.') + 1);
}

bool isBinaryName(const QByteArray& name) {
    return name == "PHOTO" || name == "LOGO" || name == "SOUND" || name == "KEY";
}

// A colon or semicolon is not in the set, so a line such as END:VCARD ends a picture. An empty
// line passes, which is why continues() tests for that itself.
bool isBase64(const QByteArray& line) {
    for (const char c : line) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=' || c == ' ' ||
                        c == '\t';
        if (!ok)
            return false;
    }
    return true;
}

bool isQuotedPrintable(const VcardProperty& property) {
    for (const VcardProperty::Parameter& p : property.parameters) {
        if ((p.name.isEmpty() || p.name == u"ENCODING") &&
            p.values.contains(QStringLiteral("QUOTED-PRINTABLE"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The property of a logical line, or no value when the line has no ":".
std::optional<VcardProperty> propertyOf(const QByteArray& logical) {
    const qsizetype colon = headerEnd(logical);
    if (colon < 0)
        return std::nullopt;
    QList<QByteArray> header = splitUnquoted(logical.left(colon), ';');
    VcardProperty property;
    const QString name = QString::fromLatin1(header.takeFirst().trimmed()).toUpper();
    // "item1.tel" gives the group "ITEM1" and the name "TEL": both are in capitals here, and
    // inGroup() ignores case.
    const qsizetype dot = name.lastIndexOf(u'.');
    property.group = dot < 0 ? QString() : name.left(dot);
    property.name = name.mid(dot + 1);
    for (const QByteArray& raw : std::as_const(header)) {
        // Two semicolons in a row, as in "TEL;;WORK", leave a blank part that is no parameter.
        if (!raw.trimmed().isEmpty())
            property.parameters << parameterOf(raw);
    }
    const QByteArray raw = logical.mid(colon + 1);
    // Quoted-printable goes first: its "=XX" codes stand for bytes of the character set, so they
    // must be bytes again before these become text.
    const QByteArray bytes =
        isQuotedPrintable(property) ? VcardText::decodeQuotedPrintable(raw) : raw;
    property.value = VcardText::decode(bytes, property.parameter(QStringLiteral("CHARSET")));
    // Quoted-printable carries the writer's own line breaks, CRLF on Windows.
    property.value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return property;
}

bool names(const VcardProperty& property, const char* name, const char* value) {
    return property.name == QLatin1String(name) &&
           property.value.trimmed().compare(QLatin1String(value), Qt::CaseInsensitive) == 0;
}

} // namespace

VcardReader::VcardReader(QIODevice& device) : device_(device) {}

// Up to one line ahead of the contact last returned, since next() sees the end of a property only
// by reading the line after it.
qint64 VcardReader::position() const {
    return device_.pos();
}

bool VcardReader::readPhysical(QByteArray& line) {
    if (device_.atEnd())
        return false;
    line = device_.readLine(PieceSize);
    // Must be worked out before the line end is chopped off. A last line without a line break is
    // complete, hence the test for the device's end.
    lineCut_ = !line.endsWith('\n') && !device_.atEnd();
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    // The mark is looked for on the first line only, but the counter moves with each call.
    if (++lineNumber_ == 1 && line.startsWith(ByteOrderMark))
        line.remove(0, ByteOrderMark.size());
    return true;
}

// Does nothing when the last read reached the line's end. The pieces dropped here do not raise
// lineNumber_, so a long picture line still counts as one.
void VcardReader::discardRestOfLine() {
    while (lineCut_) {
        QByteArray piece = device_.readLine(PieceSize);
        lineCut_ = !piece.endsWith('\n') && !device_.atEnd();
    }
}

bool VcardReader::continues(const QByteArray& line) {
    if (pending_.isEmpty())
        return false;
    // Tested before folding, because the line after a soft break is taken whole: a blank at its
    // start is text, not a fold. "=C3=" followed by "=A4" becomes "=C3=A4".
    if (pendingQp_ && pending_.endsWith('=')) {
        pending_.chop(1);
        pending_ += line;
        return true;
    }
    const bool folded = line.startsWith(' ') || line.startsWith('\t');
    // A blank line is not taken, so it closes the picture.
    const bool bareBase64 = pendingBase64_ && !line.isEmpty() && isBase64(line);
    if (!folded && !bareBase64)
        return false;
    // pending_ keeps just the header, however many lines the value has.
    if (pendingSkip_) {
        discardRestOfLine();
        return true;
    }
    // 2.1 folds before a blank that belongs to the text; 3.0 and 4.0 insert the blank.
    const bool keepBlank = current_ && current_->version == u"2.1";
    // "Hel" followed by " lo" becomes "Hel lo" in 2.1 and "Hello" otherwise. The version is known
    // only once its property has been taken, so folds before it lose their blank.
    pending_ += keepBlank ? line : line.mid(1);
    return true;
}

// Looks for encodings in the header alone, so a value that mentions BASE64 changes nothing. An
// empty line leaves pending_ empty, and the next line then starts a property of its own.
void VcardReader::begin(const QByteArray& line, int number) {
    pending_ = line;
    pendingLine_ = number;
    const qsizetype colon = headerEnd(line);
    const QByteArray header = (colon < 0 ? line : line.left(colon)).toUpper();
    pendingQp_ = header.contains("QUOTED-PRINTABLE");
    pendingBase64_ = header.contains("BASE64") || header.contains("ENCODING=B");
    // The name is enough: a PHOTO that holds a web address is passed over like one that holds the
    // picture itself.
    pendingSkip_ = isBinaryName(nameOf(line)) || pendingBase64_;
    if (pendingSkip_) {
        pending_ = header; // the header alone tells what the property was
        discardRestOfLine();
    }
}

bool VcardReader::finish() {
    if (pending_.isEmpty())
        return false;
    // Emptied at once, so a property is handled a single time.
    const QByteArray logical = std::exchange(pending_, {});
    if (pendingSkip_) {
        // A skipped property never reaches take(), so the check that the file begins with
        // BEGIN:VCARD is made here for it.
        pendingSkip_ = pendingBase64_ = false;
        if (!current_ && !started_)
            notVcard(pendingLine_, logical);
        return false;
    }
    take(logical, pendingLine_);
    return done_.has_value();
}

void VcardReader::take(const QByteArray& logical, int number) {
    if (logical.trimmed().isEmpty())
        return;
    auto property = propertyOf(logical);
    if (property && names(*property, "BEGIN", "VCARD")) {
        if (current_)
            leftOut_ << LeftOut{current_->line,
                                QStringLiteral("it has no END:VCARD before the next contact "
                                               "begins on line %1")
                                    .arg(number)};
        current_ = VcardCard{number, {}, {}};
        started_ = true;
        return;
    }
    if (!current_) {
        if (!started_)
            notVcard(number, logical);
        return; // text between two contacts belongs to neither
    }
    // Inside a contact, a line without a colon is passed over and the contact goes on.
    if (!property)
        return;
    // Leaves current_ empty, so what follows counts as text between contacts until the next BEGIN.
    if (names(*property, "END", "VCARD"))
        done_ = std::exchange(current_, std::nullopt);
    else if (property->name == u"VERSION")
        current_->version = property->value.trimmed();
    else
        current_->properties << std::move(*property);
}

std::optional<VcardCard> VcardReader::next() {
    QByteArray line;
    while (!atEnd_) {
        if (!readPhysical(line)) {
            // Makes later calls return no value without touching the device. The last property has
            // no following line to close it, so finish() is called here; a contact still open
            // after that has no END.
            atEnd_ = true;
            finish();
            if (current_)
                brokenAt_ = std::exchange(current_, std::nullopt)->line;
            // Reached when the file held nothing but blank lines, as any other text would have
            // thrown in finish().
            if (!started_)
                notVcard(0, {});
            break;
        }
        if (continues(line))
            continue;
        // The line just read already belongs to what comes next, so begin() must store it before
        // the ended contact is returned, or it would be lost.
        const bool ended = finish();
        begin(line, lineNumber_);
        if (ended)
            return std::exchange(done_, std::nullopt);
    }
    return std::exchange(done_, std::nullopt);
}

void VcardReader::notVcard(int number, const QByteArray& logical) const {
    if (number == 0)
        throw Error("The file is empty: it holds no contacts.");
    // At most 60 bytes are shown, which keeps the message short even for a file without line
    // breaks.
    QString shown = QString::fromUtf8(logical.left(60)).trimmed();
    for (QChar& c : shown) {
        if (!c.isPrint())
            c = u'?';
    }
    // The file's own text is filled in last, so a "%1" inside it is not taken for a place marker.
    throw Error(QStringLiteral("The file is not a vCard file: line %1 holds \"%2\", where a "
                               "contact file begins with BEGIN:VCARD.")
                    .arg(number)
                    .arg(shown)
                    .toStdString());
}
