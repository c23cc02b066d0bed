/*
 * Maps text to single bytes and back through a 256-entry table that each CodePage object holds.
 * The factories windows1252 and named pick one of two constexpr tables, and the private
 * constructor copies it in as QChar values. Decoding indexes the table by byte, while encoding
 * searches it for the character in toByte. The conversions and both checks for unencodable text
 * rest on toByte, so they agree on which characters fit.
 */
#include "cipher/CodePage.h"

namespace {

// Bytes 0x80 to 0x9F of windows-1252. The five bytes it leaves undefined map to the C1
// control characters of the same value, so that every byte has a character.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> latin1Table() {
    std::array<char16_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = char16_t(i);
    return table;
}

// Starts from the identity mapping and replaces only 0x80 to 0x9F: i = 0 puts 0x20AC at 0x80, so
// byte 0x80 reads as the euro sign. Bytes from 0xA0 on keep their latin1 characters.
constexpr std::array<char16_t, 256> windows1252Table() {
    std::array<char16_t, 256> table = latin1Table();
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = Windows1252High[i];
    return table;
}

} // namespace

// The code is padded to four hexadecimal digits, so the character 0x416 is reported as U+0416.
CodePageError::CodePageError(QChar c)
    : std::runtime_error(
          QStringLiteral("The character \"%1\" (U+%2) has no place in the code page.")
              .arg(c)
              .arg(c.unicode(), 4, 16, QLatin1Char('0'))
              .toStdString()),
      character_(c) {}

CodePage::CodePage(QString name, const std::array<char16_t, 256>& table) : name_(std::move(name)) {
    for (int i = 0; i < 256; ++i)
        table_[i] = QChar(table[i]);
}

CodePage CodePage::windows1252() {
    return CodePage(QStringLiteral("windows-1252"), windows1252Table());
}

// Compares a trimmed, lower-case copy, but the exception quotes the name as it was given.
CodePage CodePage::named(const QString& name) {
    const QString key = name.trimmed().toLower();
    if (key == u"windows-1252" || key == u"cp1252" || key == u"1252")
        return windows1252();
    if (key == u"iso-8859-1" || key == u"latin1" || key == u"latin-1")
        return CodePage(QStringLiteral("ISO-8859-1"), latin1Table());
    throw std::invalid_argument("Unknown code page: " + name.toStdString() +
                                " (use windows-1252 or ISO-8859-1)");
}

std::optional<std::uint8_t> CodePage::toByte(QChar c) const {
    // ASCII skips the search, which is right only while every table maps 0x00 to 0x7F to itself.
    if (c.unicode() < 0x80)
        return std::uint8_t(c.unicode());
    // No character occurs twice in either table, so the first match is the only one. In
    // windows-1252, U+20AC is found at 0x80, while U+0080 is not found at all.
    for (int i = 0x80; i < 256; ++i) {
        if (table_[i] == c)
            return std::uint8_t(i);
    }
    return std::nullopt;
}

// Each UTF-16 unit gives one byte, so the result's size is known beforehand. The first character
// without a byte ends the conversion with an exception, and no partial result gets out.
QByteArray CodePage::toBytes(const QString& text) const {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto byte = toByte(text.at(i));
        if (!byte)
            throw CodePageError(text.at(i));
        bytes[i] = char(*byte);
    }
    return bytes;
}

// The cast to an unsigned byte matters where char is signed: byte 0x80 would otherwise become a
// negative index.
QString CodePage::toText(const QByteArray& bytes) const {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = table_[std::uint8_t(bytes.at(i))];
    return text;
}

std::optional<QChar> CodePage::firstUnencodable(const QString& text) const {
    for (const QChar c : text) {
        if (!toByte(c))
            return c;
    }
    return std::nullopt;
}

// A surrogate pair is taken as one two-unit string and the index moves past its second half. Two
// copies of U+1F600 therefore give one entry, not separate halves.
QStringList CodePage::unencodable(const QString& text) const {
    QStringList found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
        // A pair needs no lookup, because the tables hold only single UTF-16 units. A lone
        // surrogate goes through toByte and is reported by itself.
        if ((pair || !toByte(character.front())) && !found.contains(character))
            found << character;
    }
    return found;
}
