/*
 * Translates between vCard types and the words a description carries in its brackets, both ways
 * through one table. Building goes from types to words and then to "name (kind)"; split() undoes
 * it, and falls back to a plain label when the words are not all in the table.
 */
#include "data/transfer/ContactKinds.h"

#include <array>

namespace {

struct Kind {
    const char* type;
    const char* word;
    bool place;
};

// CELL comes before MOBILE so that a mobile number is written back as the common CELL.
constexpr std::array Kinds{
    Kind{"HOME", "home", true},      Kind{"WORK", "work", true},
    Kind{"OTHER", "other", true},    Kind{"CELL", "mobile", false},
    Kind{"MOBILE", "mobile", false}, Kind{"FAX", "fax", false},
    Kind{"PAGER", "pager", false},   Kind{"CAR", "car", false},
    Kind{"VIDEO", "video", false},   Kind{"MAIN", "main", false},
    Kind{"ISDN", "isdn", false},     Kind{"TEXTPHONE", "textphone", false},
};

const Kind* byType(const QString& type) {
    for (const Kind& kind : Kinds) {
        if (type.compare(QLatin1String(kind.type), Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

// Matches the exact lower-case word, unlike byType(): "Work" is not found and so stays a label.
// The first row wins, which gives CELL for "mobile".
const Kind* byWord(const QString& word) {
    for (const Kind& kind : Kinds) {
        if (word == QLatin1String(kind.word))
            return &kind;
    }
    return nullptr;
}

} // namespace

// Types outside the table are passed over. FAX, WORK gives "work fax" whatever their order, and
// CELL with MOBILE gives "mobile" once.
QString ContactKinds::words(const QStringList& types, const QString& label) {
    if (!label.isEmpty())
        return label;
    QStringList places;
    QStringList lines;
    for (const QString& type : types) {
        const Kind* kind = byType(type);
        QStringList& list = kind && kind->place ? places : lines;
        if (kind && !list.contains(QLatin1String(kind->word)))
            list << QLatin1String(kind->word);
    }
    return (places + lines).join(u' ');
}

QString ContactKinds::described(const QString& name, const QString& kind) {
    return kind.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, kind);
}

ContactKinds::Split ContactKinds::split(const QString& description) {
    const QString text = description.trimmed();
    // The last bracket counts, so "Ada (Byron) (home)" keeps "Ada (Byron)" as the name.
    const qsizetype open = text.lastIndexOf(QStringLiteral(" ("));
    if (!text.endsWith(u')') || open <= 0)
        return {text, {}, {}};
    // The 3 takes off the blank and both brackets: "Ada Lovelace (work fax)" has 23 characters and
    // open is 12, so 8 are taken from position 14, "work fax".
    Split split{text.left(open).trimmed(), {}, text.mid(open + 2, text.size() - open - 3)};
    QStringList types;
    for (const QString& word : split.label.split(u' ', Qt::SkipEmptyParts)) {
        const Kind* kind = byWord(word);
        if (!kind) {
            // One unknown word makes the whole kind a label: "work boat" must not be cut down to
            // WORK.
            types.clear();
            break;
        }
        types << QLatin1String(kind->type);
    }
    if (!types.isEmpty()) {
        split.types = types;
        split.label.clear();
    }
    return split;
}
