#pragma once

#include <QString>
#include <QTemporaryFile>
#include <stdexcept>

// A file the user asked for, written first under a temporary name in the same folder and only
// owner-readable from its creation, then put in place in one rename. A failure part-way leaves
// any earlier file of that name as it was, and never a half-written file.
class StagedFile {
  public:
    // A file that cannot be written (missing folder, no permission, full disk).
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    // A target that is the file in use (the open data file) or one of the files the engine and
    // the program keep beside it (its journal, write-ahead log, shared memory, the one-copy lock)
    // is refused: replacing it would cut the program off from its own data, or be deleted by the
    // next save. Leftovers of earlier staged files in the target's folder, whose writer was
    // killed half-way, are removed first.
    explicit StagedFile(const QString& target, const QString& inUse = {});
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // The temporary file, open for writing.
    QFile& device() { return file_; }
    QString stagedPath() const { return file_.fileName(); }
    // Closes the device so that another writer (the engine) can take the file over.
    void release();

    // Writes everything out to the disk and puts the file in place of the target.
    void commit();

    // Removes what staged files in the folder left behind when their writer was killed: each
    // temporary file (and the engine's journal beside it) that no living writer holds.
    static void removeLeftovers(const QString& folder);

  private:
    [[noreturn]] void fail(const QString& what) const;

    QString target_;
    QTemporaryFile file_;
    // Held open with an exclusive lock for as long as the staged file is being written, so that
    // a clean-up in another copy of the program never takes it for a leftover.
    int writerLock_ = -1;
    bool committed_ = false;
};
