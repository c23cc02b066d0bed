/*
 * Takes the passwords book from sealed rows to a finished report in two stages: reading copies the
 * stored fields off the connection without decrypting them, and the analysis then works on that
 * list alone, with no database. Entries are decrypted one after another in the object's single
 * cipher state, which each field rekeys, so one object can serve only one analysis at a time.
 * Reuse is known only when all digests are in, and it helps decide which rows are reported, so
 * rating, counting reuse and collecting problems run in that order.
 */
#include "data/health/PasswordHealth.h"

#include "cipher/basBlfArrays.h"
#include "cipher/basBlowfish.h"
#include "cipher/basBlowfishFns.h"
#include "data/books/BookDescriptor.h"
#include "data/db/Recordset.h"

#include <algorithm>
#include <sodium.h>
#include <vector>

namespace {

struct PasswordColumns {
    QString title, userName, userNameKey, password, passwordKey;
};

PasswordColumns passwordColumns() {
    const BookDescriptor& book = Books::passwords();
    const FieldDescriptor& userName = *book.field(QStringLiteral("z_a"));
    const FieldDescriptor& password = *book.field(QStringLiteral("z_b"));
    // The five strings meet the struct's members by position alone; all have the same type, so a
    // swap would still compile.
    return {book.sortColumn, userName.column, userName.keyColumn, password.column,
            password.keyColumn};
}

std::optional<SealedEntry::Field> sealedField(const Recordset& row, const QString& column,
                                              const QString& keyColumn) {
    // Stored text cannot be opened without its key, so a Null in either column means no field.
    if (row.isNull(column) || row.isNull(keyColumn))
        return std::nullopt;
    return SealedEntry::Field{row.text(column), row.bytes(keyColumn)};
}

bool isPlainWebAddress(const QString& title) {
    return title.trimmed().startsWith(QStringLiteral("http://"), Qt::CaseInsensitive);
}

// Worst first: empty, then by strength, then the most shared, then the unsecured; titles in
// order within the same standing.
bool worse(const HealthReport::Row& a, const HealthReport::Row& b) {
    if (a.empty != b.empty)
        return a.empty;
    if (a.strength.band() != b.strength.band())
        return a.strength.band() < b.strength.band();
    if (a.sharedBy != b.sharedBy)
        return a.sharedBy > b.sharedBy;
    if (a.notSecured != b.notSecured)
        return a.notSecured;
    if (const int order = a.title.compare(b.title, Qt::CaseInsensitive))
        return order < 0;
    // Ids decide last, so that entries with equal titles still get one fixed order from the
    // unstable sort.
    return a.id < b.id;
}

struct DigestOf {
    std::array<unsigned char, 32> digest;
    qsizetype row;
};

// Equal passwords have equal digests: sorted, each run of equal digests is one password.
void countReuse(std::vector<DigestOf>& digests, QList<HealthReport::Row>& rows,
                HealthReport& report) {
    std::sort(digests.begin(), digests.end(),
              [](const DigestOf& a, const DigestOf& b) { return a.digest < b.digest; });
    // Digests A A B C C C give runs of 2, 1 and 3: two reused passwords in five entries, while the
    // row of B keeps sharedBy at 0. A run holds at least its own first element, so the loop always
    // advances.
    for (auto run = digests.begin(); run != digests.end();) {
        const auto end = std::find_if(run, digests.end(),
                                      [&](const DigestOf& d) { return d.digest != run->digest; });
        const int shared = int(end - run);
        if (shared > 1) {
            ++report.reusedPasswords;
            report.reusedEntries += shared;
            for (auto it = run; it != end; ++it)
                rows[it->row].sharedBy = shared;
        }
        run = end;
    }
}

// Needs sharedBy already set by countReuse: an entry whose only problem is a shared password would
// otherwise be left out.
void countProblems(const QList<HealthReport::Row>& rows, HealthReport& report) {
    for (const HealthReport::Row& row : rows) {
        report.weak += row.weak;
        report.empty += row.empty;
        report.notSecured += row.notSecured;
        if (row.hasProblem())
            report.rows.append(row);
    }
    std::sort(report.rows.begin(), report.rows.end(), worse);
}

} // namespace

PasswordHealth::PasswordHealth(const CodePage& codePage)
    : codePage_(codePage), cipher_(std::make_unique<BlowfishState>()) {}

PasswordHealth::~PasswordHealth() {
    // Clears what the last key left in the state before the unique_ptr frees it.
    sodium_memzero(cipher_.get(), sizeof(BlowfishState));
}

QList<SealedEntry> PasswordHealth::read(DbConnection& db) {
    const PasswordColumns c = passwordColumns();
    Recordset rows(db, QStringLiteral("SELECT z_id, %1, %2, %3, %4, %5 FROM %6 ORDER BY z_id")
                           .arg(c.title, c.userName, c.userNameKey, c.password, c.passwordKey,
                                Books::passwords().table));
    QList<SealedEntry> entries;
    entries.reserve(rows.recordCount());
    for (; !rows.eof(); rows.moveNext()) {
        SealedEntry entry;
        entry.id = rows.integer(QStringLiteral("z_id"));
        entry.title = rows.isNull(c.title) ? QString() : rows.text(c.title);
        entry.userName = sealedField(rows, c.userName, c.userNameKey);
        entry.password = sealedField(rows, c.password, c.passwordKey);
        entries.append(std::move(entry));
    }
    return entries;
}

std::optional<QString> PasswordHealth::open(const std::optional<SealedEntry::Field>& field) {
    return field ? field->open(codePage_, *cipher_) : std::nullopt;
}

// A password that cannot be read counts as empty, as the book's editor shows it.
HealthReport::Row PasswordHealth::rate(const SealedEntry& entry, Digest& digest) {
    HealthReport::Row row;
    row.id = entry.id;
    row.title = entry.title;
    row.userName = open(entry.userName).value_or(QString());
    row.notSecured = isPlainWebAddress(entry.title);
    std::optional<QString> password = open(entry.password);
    row.empty = !password || password->isEmpty();
    if (!row.empty) {
        row.strength = PasswordStrength::of(*password);
        // Fair and below count as weak: 25 bits are about 33.6 million guesses, under the limit of
        // 10^8, so Fair; 30 bits are about 1.07 billion, so Good and not weak.
        row.weak = row.strength.band() < PasswordStrength::Good;
        digest = digests_.of(QByteArrayView(reinterpret_cast<const char*>(password->constData()),
                                            password->size() * qsizetype(sizeof(QChar))));
        password->fill(QChar(0));
    }
    return row;
}

std::optional<HealthReport> PasswordHealth::analyse(const QList<SealedEntry>& entries,
                                                    std::stop_token stop,
                                                    const Progress& progress) {
    digests_.renew();
    QList<HealthReport::Row> rows;
    rows.reserve(entries.size());
    std::vector<DigestOf> digests;
    // Reserved in full so that the vector never reallocates, which would leave digests in freed
    // memory where wipeDigests cannot reach them.
    digests.reserve(size_t(entries.size()));
    const auto wipeDigests = [&digests] {
        sodium_memzero(digests.data(), digests.size() * sizeof(DigestOf));
    };
    for (const SealedEntry& entry : entries) {
        if (stop.stop_requested()) {
            wipeDigests();
            return std::nullopt;
        }
        Digest digest{};
        rows.append(rate(entry, digest));
        // rate() leaves the digest of an empty entry at zeros; added here, all such entries would
        // count as one reused password.
        if (!rows.back().empty)
            digests.push_back({digest, rows.size() - 1});
        sodium_memzero(digest.data(), digest.size());
        if (progress)
            progress(int(rows.size()));
    }

    HealthReport report;
    report.entries = int(entries.size());
    countReuse(digests, rows, report);
    wipeDigests();
    countProblems(rows, report);
    return report;
}
