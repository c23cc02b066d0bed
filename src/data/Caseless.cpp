// Orders UTF-8 text for SQLite without regard to letter case, accents deciding only between texts
// that are otherwise equal. Two tables built once give a character its two keys; compareBy() walks
// both texts through one table, and compare() runs it on the base letters first, then on the
// folded characters. SQLite arrives through collate(), while BookStore::relist() calls compare()
// directly, so both must give one order.
#define SQLITE_HAS_CODEC 1
#include "Caseless.h"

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
                // U+01D5, a U with diaeresis and macron, comes down to U, so base holds u while
                // folded holds U+01D6.
                letter = current.decomposition().at(0).unicode();
            }
            base[c] = QChar(letter).toCaseFolded().unicode();
        }
    }
};

const FoldTables& tables() {
    // Built at the first call and shared from then on: 256 KB, too much to fill for a comparison.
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
        // The bytes after the lead are left to follow as characters of their own: F0 9F 98 80
        // reads as 0x100F0, 0x1009F, 0x10098, 0x10080.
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
    // A text that is the beginning of the other sorts before it.
    if (a == aEnd)
        return b == bEnd ? 0 : -1;
    return 1;
}

int collate(void*, int leftSize, const void* left, int rightSize, const void* right) {
    return Caseless::compare(QByteArrayView(static_cast<const char*>(left), leftSize),
                             QByteArrayView(static_cast<const char*>(right), rightSize));
}

} // namespace

int Caseless::compare(QByteArrayView left, QByteArrayView right) {
    const FoldTables& t = tables();
    // "resume" and "Résumé" tie here, and the second pass puts e (0x65) before é (0xE9); "Résumé"
    // and "RÉSUMÉ" give 0.
    if (const int primary = compareBy(t.base, left, right))
        return primary;
    return compareBy(t.folded, left, right);
}

void Caseless::registerOn(sqlite3* db) {
    // Fills the tables now rather than in the middle of the first sort.
    tables();
    sqlite3_create_collation_v2(db, CollationName, SQLITE_UTF8, nullptr, collate, nullptr);
}
