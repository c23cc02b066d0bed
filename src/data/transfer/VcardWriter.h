#pragma once

#include <QByteArray>

struct VcardCard;
struct VcardProperty;

// Contacts as vCard 3.0 in UTF-8, the version that phones, mail programs and online address books
// all read: CRLF line ends, and lines folded at 75 octets without cutting a character in two.
// Values are written as given: the caller escapes text (VcardText::escape) and joins the parts of
// a structured value with ";".
namespace VcardWriter {

inline constexpr int LineOctets = 75;

QByteArray card(const VcardCard& card);
// One property as its folded lines, each ending in CRLF.
QByteArray property(const VcardProperty& property);

} // namespace VcardWriter
