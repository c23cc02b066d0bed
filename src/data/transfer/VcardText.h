#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// The text rules of vCard values, shared by the reader and the writer.
namespace VcardText {

// A text value with its backslash escapes resolved: "\n" (or "\N") is a line break, "\,", "\;",
// "\\" the character itself, and so are "\:" and "\"" as Apple's programs write them. A backslash
// before anything else stays, as 2.1 writers leave Windows paths unescaped.
QString unescape(QStringView value);
// The parts of a structured value (N, ADR, ORG), split at every ";" that is not escaped.
QStringList components(QStringView value);
// A text as the standard escapes it: backslash, comma, semicolon, and each line break as "\n".
QString escape(const QString& text);

// Quoted-printable bytes decoded; "=" before anything but two hexadecimal digits stays.
QByteArray decodeQuotedPrintable(QByteArrayView encoded);
// Bytes as text in the named character set: UTF-8, ISO-8859-1 (also "latin1", "US-ASCII") or
// Windows-1252. Without a name, UTF-8 when the bytes are UTF-8, else Windows-1252, the code
// page that mail programs on Windows write without naming it. Bytes that are not valid in the
// named set become U+FFFD.
QString decode(const QByteArray& bytes, const QString& charset);

} // namespace VcardText
