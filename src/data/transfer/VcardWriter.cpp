/*
 * Builds the bytes of a contact property by property: unfolded() joins one property into a single
 * long line, and folded() cuts that line to the permitted length and ends it with CRLF. card()
 * sets the results between BEGIN and END. Nothing is kept between calls.
 */
#include "data/transfer/VcardWriter.h"

#include "data/transfer/VcardCard.h"

namespace {

// UTF-8 marks every byte after a character's first with the top bits 10.
bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// A parameter value in double quotes when it holds a character that would end it.
QByteArray parameterValue(const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    const bool quote = utf8.contains(',') || utf8.contains(';') || utf8.contains(':');
    return quote ? '"' + utf8 + '"' : utf8;
}

QByteArray unfolded(const VcardProperty& property) {
    QByteArray line;
    if (!property.group.isEmpty())
        line += property.group.toUtf8() + '.';
    line += property.name.toUtf8();
    for (const VcardProperty::Parameter& parameter : property.parameters) {
        line += ';';
        if (!parameter.name.isEmpty())
            line += parameter.name.toUtf8() + '=';
        // Each value is quoted by itself, so the values a,b and c are written as "a,b",c.
        for (qsizetype i = 0; i < parameter.values.size(); ++i)
            line += (i > 0 ? "," : "") + parameterValue(parameter.values.at(i));
    }
    return line + ':' + property.value.toUtf8();
}

// A line of 160 ASCII octets becomes pieces of 75, 74 and 11. One of exactly 75 is left whole.
QByteArray folded(const QByteArray& line) {
    QByteArray out;
    out.reserve(line.size() + line.size() / 70 * 3 + 2);
    qsizetype start = 0;
    qsizetype room = VcardWriter::LineOctets;
    while (line.size() - start > room) {
        qsizetype cut = start + room;
        // cut is the first octet of the next piece. If a two-octet character lies at 74 and 75,
        // cut moves back to 74 and the character goes over whole. Stopping at start + 1 makes sure
        // each round moves on.
        while (cut > start + 1 && continuesCharacter(line.at(cut)))
            --cut;
        out += line.mid(start, cut - start);
        out += "\r\n ";
        start = cut;
        room = VcardWriter::LineOctets - 1; // the blank that opens a folded line counts
    }
    out += line.mid(start);
    out += "\r\n";
    return out;
}

} // namespace

QByteArray VcardWriter::property(const VcardProperty& property) {
    return folded(unfolded(property));
}

QByteArray VcardWriter::card(const VcardCard& card) {
    // The version is fixed here and card.version is not consulted; properties should hold no
    // VERSION of their own, or it would be written twice.
    QByteArray text = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    for (const VcardProperty& p : card.properties)
        text += property(p);
    text += "END:VCARD\r\n";
    return text;
}
