#define SQLITE_HAS_CODEC 1
#include "data/db/Caseless.h"

#include <QChar>
#include <QString>
#include <array>
#include <sqlite3.h>

namespace {

// For every character of the basic plane: its letter without accents, case-folded (the primary
// key), and the character itself case-folded (the tie-breaker).
struct FoldTables {
    std::array<char16_t, 0x10000> base{};
    std::array<char16_t, 0x10000> folded{};

    FoldTables() {
        for (char32_t c = 0; c < 0x10000; ++c) {
            folded[c] = QChar(char16_t(c)).toCaseFolded().unicode();
            char16_t letter = char16_t(c);
            // Canonical decompositions nest (a letter with two accents): strip them all.
            for (int depth = 0; depth < 4; ++depth) {
                const QChar current(letter);
                if (current.decompositionTag() != QChar::Canonical)
                    break;
                letter = current.decomposition().at(0).unicode();
            }
            base[c] = QChar(letter).toCaseFolded().unicode();
        }
    }
};

const FoldTables& tables() {
    static const FoldTables instance;
    return instance;
}

// Reads one character of UTF-8; anything beyond the basic plane or malformed compares by its
// lead byte, which keeps the order total.
char32_t nextCharacter(const unsigned char*& p, const unsigned char* end) {
    const unsigned char lead = *p++;
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else {
        return 0x10000 + lead;
    }
    for (int i = 0; i < extra; ++i) {
        if (p == end || (*p & 0xC0) != 0x80)
            return 0x10000 + lead;
        c = (c << 6) | (*p++ & 0x3F);
    }
    return c;
}

char32_t mapped(const std::array<char16_t, 0x10000>& table, char32_t c) {
    return c < 0x10000 ? table[c] : c;
}

int compareBy(const std::array<char16_t, 0x10000>& table, QByteArrayView left,
              QByteArrayView right) {
    auto* a = reinterpret_cast<const unsigned char*>(left.data());
    auto* b = reinterpret_cast<const unsigned char*>(right.data());
    const auto* aEnd = a + left.size();
    const auto* bEnd = b + right.size();
    while (a != aEnd && b != bEnd) {
        const char32_t x = mapped(table, nextCharacter(a, aEnd));
        const char32_t y = mapped(table, nextCharacter(b, bEnd));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a == aEnd)
        return b == bEnd ? 0 : -1;
    return 1;
}

void appendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// One character of the basic plane, folded; a combining accent adds nothing.
void appendFoldedCharacter(char16_t c, std::string& out) {
    if (c >= 0x300 && QChar::category(char32_t(c)) == QChar::Mark_NonSpacing)
        return;
    appendUtf8(tables().base[c], out);
}

// The length of the UTF-8 sequence that starts with the byte, when the bytes after it continue
// it; 0 for a byte that starts no sequence of the basic plane.
int sequenceLength(const unsigned char* p, const unsigned char* end) {
    const int length = *p < 0x80 ? 1 : (*p & 0xE0) == 0xC0 ? 2 : (*p & 0xF0) == 0xE0 ? 3 : 0;
    if (length == 0 || end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

int collate(void*, int leftSize, const void* left, int rightSize, const void* right) {
    return Caseless::compare(QByteArrayView(static_cast<const char*>(left), leftSize),
                             QByteArrayView(static_cast<const char*>(right), rightSize));
}

} // namespace

int Caseless::compare(QByteArrayView left, QByteArrayView right) {
    const FoldTables& t = tables();
    if (const int primary = compareBy(t.base, left, right))
        return primary;
    return compareBy(t.folded, left, right);
}

// Characters beyond the basic plane, and bytes that are not UTF-8, are kept as they are.
void Caseless::appendFolded(QByteArrayView utf8, std::string& out) {
    tables();
    auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p != end) {
        const int length = sequenceLength(p, end);
        if (length == 0) {
            out += char(*p++);
            continue;
        }
        appendFoldedCharacter(char16_t(nextCharacter(p, end)), out);
    }
}

void Caseless::appendFolded(QStringView text, std::string& out) {
    tables();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t wide = QChar::surrogateToUcs4(c, text[++i]);
            out += char(0xF0 | (wide >> 18));
            out += char(0x80 | ((wide >> 12) & 0x3F));
            out += char(0x80 | ((wide >> 6) & 0x3F));
            out += char(0x80 | (wide & 0x3F));
        } else {
            appendFoldedCharacter(c.unicode(), out);
        }
    }
}

std::string Caseless::folded(QStringView text) {
    std::string out;
    appendFolded(text, out);
    return out;
}

void Caseless::registerOn(sqlite3* db) {
    tables();
    sqlite3_create_collation_v2(db, CollationName, SQLITE_UTF8, nullptr, collate, nullptr);
}
