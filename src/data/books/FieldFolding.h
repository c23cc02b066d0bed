#pragma once

#include "data/books/FoldedLines.h"
#include "data/health/SealedEntry.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class CodePage;
struct BlowfishState;

// Decrypts and folds one encrypted field of a book's listed records for the search, on worker
// threads across the cores, each with a cipher state of its own (every field has its own key,
// so the rows are independent). The rows come back in parts, in the lines' order, on the thread
// that owns this object, as they are done. Each stored form and key is overwritten as soon as it
// is decrypted, and whatever a cancelled run had not yet handed over is overwritten too.
class FieldFolding : public QObject {
    Q_OBJECT
  public:
    // Each field in its stored form beside its own key, row for row beside the lines; no value
    // where the record has no such field.
    using Rows = std::vector<std::optional<SealedEntry::Field>>;
    using PartTaker = std::function<void(const FoldedLines& part)>;

    FieldFolding(const CodePage& codePage, PartTaker takePart, QObject* parent = nullptr);
    ~FieldFolding() override;

    // Folds every row; a run under way is cancelled first.
    void start(Rows rows);
    // Stops the workers and waits for them: afterwards nothing more arrives.
    void cancel();
    bool isRunning() const { return !workers_.empty(); }

    // Decrypts and folds the rows from begin to end here, under the state given, overwriting
    // each stored form once read. A field whose key the cipher refuses, or whose stored text the
    // code page cannot read, gives an empty row, as a record without it does.
    static FoldedLines fold(Rows& rows, size_t begin, size_t end, const CodePage& codePage,
                            BlowfishState& state);
    // All rows at once, on the calling thread.
    static FoldedLines fold(Rows rows, const CodePage& codePage);

  private:
    struct Job;
    void work(const std::stop_token& stop, int run, const std::shared_ptr<Job>& job);
    void receive(int run, size_t piece, const std::shared_ptr<FoldedLines>& part);

    const CodePage& codePage_;
    PartTaker takePart_;
    // Counts the runs started; what a cancelled run had already sent is dropped.
    int run_ = 0;
    std::shared_ptr<Job> job_;
    // Parts done before the parts ahead of them, until those arrive.
    std::map<size_t, std::shared_ptr<FoldedLines>> waiting_;
    size_t nextPiece_ = 0;
    std::vector<std::jthread> workers_; // last, so that they are stopped before the rest goes
};
