/*
 * Splits the rows into pieces that worker threads claim from a shared counter, decrypt and fold,
 * each under its own cipher state. Finished pieces go back as queued calls to the owner's thread,
 * which holds early ones until those before them have arrived. The run number ties each call to
 * its run, so parts still queued after a cancel are ignored.
 */
#include "data/books/FieldFolding.h"

#include "cipher/basBlfArrays.h"

#include <algorithm>
#include <atomic>
#include <sodium.h>

namespace {

// Small enough that the first rows arrive within a frame or two; large enough that handing
// them over costs little beside decrypting them (one key schedule a row).
constexpr size_t PieceRows = 256;

} // namespace

struct FieldFolding::Job {
    Rows rows;
    size_t pieces = 0;
    std::atomic<size_t> next{0};

    // Covers the rows no worker reached; folded rows have been reset to no value by then.
    ~Job() {
        for (std::optional<SealedEntry::Field>& row : rows) {
            if (row)
                row->wipe();
        }
    }
};

FieldFolding::FieldFolding(const CodePage& codePage, PartTaker takePart, QObject* parent)
    : QObject(parent), codePage_(codePage), takePart_(std::move(takePart)) {}

FieldFolding::~FieldFolding() {
    cancel();
}

FoldedLines FieldFolding::fold(Rows& rows, size_t begin, size_t end, const CodePage& codePage,
                               BlowfishState& state) {
    FoldedLines folded;
    for (size_t row = begin; row < end; ++row) {
        std::optional<SealedEntry::Field>& sealed = rows[row];
        std::optional<QString> plain = sealed ? sealed->open(codePage, state) : std::nullopt;
        folded.appendFolding(plain.value_or(QString()));
        // The copy passed to appendFolding shared this text's buffer and is gone by now, so the
        // fill overwrites the characters in place instead of detaching to a new buffer.
        if (plain)
            plain->fill(QChar(0));
        if (sealed)
            sealed->wipe();
        sealed.reset();
    }
    return folded;
}

FoldedLines FieldFolding::fold(Rows rows, const CodePage& codePage) {
    auto state = std::make_unique<BlowfishState>();
    FoldedLines folded = fold(rows, 0, rows.size(), codePage, *state);
    sodium_memzero(state.get(), sizeof(BlowfishState));
    return folded;
}

void FieldFolding::start(Rows rows) {
    cancel();
    if (rows.empty())
        return;
    job_ = std::make_shared<Job>();
    job_->rows = std::move(rows);
    // Rounded up, so a last short piece counts too: 600 rows make (600 + 255) / 256 = 3 pieces,
    // the last with 88 rows.
    job_->pieces = (job_->rows.size() + PieceRows - 1) / PieceRows;
    const size_t threads =
        std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), job_->pieces);
    // The run number and the job are copied into each worker, which therefore never reads run_ or
    // job_ while the owner's thread changes them.
    for (size_t i = 0; i < threads; ++i)
        workers_.emplace_back(
            [this, run = run_, job = job_](std::stop_token stop) { work(stop, run, job); });
}

// Takes the next piece nobody has taken, until none is left or the run is cancelled.
void FieldFolding::work(const std::stop_token& stop, int run, const std::shared_ptr<Job>& job) {
    auto state = std::make_unique<BlowfishState>();
    // The atomic increment gives each piece to one worker, so no two threads touch the same row. A
    // stop request is noticed between pieces, so cancel() may wait for one piece per worker.
    for (size_t piece = job->next++; piece < job->pieces && !stop.stop_requested();
         piece = job->next++) {
        const size_t begin = piece * PieceRows;
        const size_t end = std::min(begin + PieceRows, job->rows.size());
        auto part = std::make_shared<FoldedLines>(fold(job->rows, begin, end, codePage_, *state));
        QMetaObject::invokeMethod(
            this, [this, run, piece, part] { receive(run, piece, part); }, Qt::QueuedConnection);
    }
    sodium_memzero(state.get(), sizeof(BlowfishState));
}

void FieldFolding::receive(int run, size_t piece, const std::shared_ptr<FoldedLines>& part) {
    if (run != run_)
        return;
    waiting_.emplace(piece, part);
    for (auto next = waiting_.find(nextPiece_); next != waiting_.end();
         next = waiting_.find(nextPiece_)) {
        // Held here because the entry is erased before the call. The position is also moved on
        // first, so takePart_ may itself call start() or cancel().
        const std::shared_ptr<FoldedLines> ready = next->second;
        waiting_.erase(next);
        ++nextPiece_;
        takePart_(*ready);
    }
    // After the last part, cancel() joins the finished workers and makes isRunning() false. The
    // job can be gone already if takePart_ cancelled.
    if (job_ && nextPiece_ == job_->pieces)
        cancel();
}

void FieldFolding::cancel() {
    for (std::jthread& worker : workers_)
        worker.request_stop();
    workers_.clear(); // joins each
    job_.reset();
    waiting_.clear();
    nextPiece_ = 0;
    ++run_;
}
