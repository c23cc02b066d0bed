/*
 * Converts vCard values in two layers that share no state. On the byte side,
 * decodeQuotedPrintable() restores the raw bytes and decode() then turns them into text by
 * character set. On the text side, components() and unescape() read backslash escapes and escape()
 * writes them. Structured values must reach components() still escaped, since afterwards a
 * semicolon in the text looks like a separator.
 */
#include "data/transfer/VcardText.h"

#include "cipher/CodePage.h"

#include <QStringDecoder>

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QString decodeUtf8(const QByteArray& bytes, bool* valid) {
    // Stateless, as each value is complete: a sequence cut off at its end counts as an error
    // instead of waiting for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The QString type matters: decode() returns a proxy that converts on assignment, and
    // hasError() is meaningful only after that.
    QString text = decoder.decode(bytes);
    if (valid)
        *valid = !decoder.hasError();
    return text;
}

bool isAscii(const QByteArray& bytes) {
    for (const char c : bytes) {
        // char may be signed, so without the cast bytes from 0x80 up could compare as negative.
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QString VcardText::unescape(QStringView value) {
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == value.size()) {
            text += c;
            continue;
        }
        const QChar next = value.at(i + 1);
        if (next == u'n' || next == u'N')
            text += u'\n';
        else if (next == u',' || next == u';' || next == u':' || next == u'\\' || next == u'"')
            text += next;
        else {
            // Only the backslash is added; the character after it gets its own turn, so C:\temp
            // comes out unchanged.
            text += c;
            continue;
        }
        // Steps over the escaped character, so the second of two backslashes cannot begin another
        // escape.
        ++i;
    }
    return text;
}

QStringList VcardText::components(QStringView value) {
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == u'\\') {
            // Jumps over the escaped character: a\;b;c gives "a;b" and "c".
            ++i;
        } else if (value.at(i) == u';') {
            parts << unescape(value.mid(start, i - start));
            start = i + 1;
        }
    }
    // The last part is added even when empty, so "Doe;;" gives three parts and an empty value
    // gives one.
    parts << unescape(value.mid(start));
    return parts;
}

QString VcardText::escape(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' || c == u',' || c == u';') {
            escaped += u'\\';
            escaped += c;
        } else if (c == u'\r' || c == u'\n') {
            escaped += QStringLiteral("\\n");
            // CRLF is one line break and becomes a single "\n"; a lone CR or LF becomes one as
            // well.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QByteArray VcardText::decodeQuotedPrintable(QByteArrayView encoded) {
    QByteArray bytes;
    bytes.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded.at(i);
        // Both digits must exist: "=41" gives 4 * 16 + 1 = 65, the letter A, while a final "=4"
        // stays as it is.
        if (c == '=' && i + 2 < encoded.size()) {
            const int high = hexValue(encoded.at(i + 1));
            const int low = hexValue(encoded.at(i + 2));
            if (high >= 0 && low >= 0) {
                bytes += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        bytes += c;
    }
    return bytes;
}

QString VcardText::decode(const QByteArray& bytes, const QString& charset) {
    const QString name = charset.trimmed().toUpper();
    if (name == u"ISO-8859-1" || name == u"LATIN1" || name == u"ISO_8859-1" ||
        name == u"US-ASCII" || name == u"ASCII")
        return QString::fromLatin1(bytes);
    if (name == u"WINDOWS-1252" || name == u"CP1252")
        return CodePage::windows1252().toText(bytes);
    // A name not listed above is read as UTF-8 too, without a second guess.
    if (!name.isEmpty() || isAscii(bytes))
        return decodeUtf8(bytes, nullptr);
    // A lone byte E4 is not valid UTF-8, so an unnamed value holding it is read as Windows-1252
    // and shows "ä".
    bool valid = false;
    QString text = decodeUtf8(bytes, &valid);
    return valid ? text : CodePage::windows1252().toText(bytes);
}
