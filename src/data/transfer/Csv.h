#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

// Every record of the text; blank lines are left out. A malformed record carries its error and
// the reading goes on with the next line.
QList<Row> parse(const QString& text);

// One field as it is written: quoted when it must be, or when it begins or ends with a blank,
// which some readers would otherwise drop.
QString field(const QString& value);
// One record with its CRLF line end.
QString record(const QStringList& values);

} // namespace Csv
