#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class CodePage;
struct BookDescriptor;
struct BookRecord;
struct FieldDescriptor;

// The rules a record of a book must meet before it is stored, the same for the editors and for
// every import: each required field holds text, and each encrypted field holds only characters
// of the code page (its cipher bytes are stored as code-page characters; a plain field is stored
// as typed and may hold any). The required fields are checked first, then the encrypted ones,
// each in the order of the book's fields; the first fault found is the answer.
class RecordCheck {
  public:
    struct Fault {
        enum class Kind { Missing, Unencodable };

        const FieldDescriptor* field;
        Kind kind;
        // Unencodable: every character of the field that the code page cannot hold, each once,
        // in the order they first appear; a character beyond U+FFFF is kept whole.
        QStringList characters;
    };

    static std::optional<Fault> check(const BookDescriptor& book, const BookRecord& record,
                                      const CodePage& codePage);
};
