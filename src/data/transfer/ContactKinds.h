#pragma once

#include <QString>
#include <QStringList>

// The kind of a telephone number or postal address in words, as the phone and address books
// describe a record: "Ada Lovelace (mobile)", "Ada Lovelace (work fax)", "Ada Lovelace (home)".
namespace ContactKinds {

// The words of the types, the place first ("home", "work") and then the line ("mobile", "fax",
// "pager"...); a label of the writing program's own instead, when there is one.
QString words(const QStringList& types, const QString& label);
// The description of a record: the name, and the kind in brackets when there is one.
QString described(const QString& name, const QString& kind);

struct Split {
    QString name;
    QStringList types; // the kind's words as vCard types, when every word is one
    QString label;     // the kind as it stands, when some word is not
};
// A description taken apart again: "Ada Lovelace (work fax)" is Ada Lovelace's WORK FAX.
// A description without a final bracket is a name alone.
Split split(const QString& description);

} // namespace ContactKinds
