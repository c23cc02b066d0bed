#pragma once

#include "data/books/KeyedDigest.h"

#include "cipher/CodePage.h"
#include "data/health/HealthReport.h"
#include "data/health/SealedEntry.h"

#include <QList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class DbConnection;
struct BlowfishState;

// The check of the passwords book: decrypts every entry under a cipher state of its own (so it
// can run on a worker thread while the window's thread keeps the process-wide key), rates each
// password, and finds the passwords held by more than one entry by comparing keyed digests that
// live only while the check runs. Every decrypted password is overwritten as soon as it is
// rated; the report holds none.
class PasswordHealth {
  public:
    // Told after each entry how many are done.
    using Progress = std::function<void(int done)>;

    explicit PasswordHealth(const CodePage& codePage);
    ~PasswordHealth();
    PasswordHealth(const PasswordHealth&) = delete;
    PasswordHealth& operator=(const PasswordHealth&) = delete;

    // Every entry of the passwords book in its stored form, in the order of the ids.
    static QList<SealedEntry> read(DbConnection& db);

    // No report when a stop is asked for before the last entry.
    std::optional<HealthReport> analyse(const QList<SealedEntry>& entries, std::stop_token stop,
                                        const Progress& progress = {});

  private:
    using Digest = KeyedDigest::Value;

    // The plain text of a field, or no value where it is Null or cannot be read.
    std::optional<QString> open(const std::optional<SealedEntry::Field>& field);
    HealthReport::Row rate(const SealedEntry& entry, Digest& digest);

    CodePage codePage_;
    std::unique_ptr<BlowfishState> cipher_;
    // Renewed for every check, so that no digest can be compared with one of another run.
    KeyedDigest digests_;
};
