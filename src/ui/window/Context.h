#pragma once

#include "data/books/AccountStore.h"
#include "data/books/BookStore.h"
#include "report/LabelTemplates.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct AppServices;
class CodePage;
class DbConnection;
class DbError;
class PreviewPresenter;
class PrintSettingsStore;
class SecretClipboard;
struct Settings;

// The editor mode shared by all books: what Save does with the open editor.
enum class EditMode { None, Add, Edit };

// What the sections depend on instead of the window: the data file's stores, the code page, the
// restart of the inactivity count and the input that restarts it, the editor mode, the report of
// failures, and the announcements that the lists must be reloaded and that the program is to end.
// The window implements the announcements, and the start-up the end.
class Context : public QObject {
    Q_OBJECT
  public:
    explicit Context(AppServices& services);
    ~Context() override;

    DbConnection& db() const { return db_; }
    const CodePage& codePage() const { return codePage_; }
    BookStore& store(const BookDescriptor& book) const;
    AccountStore& accounts() const { return *accounts_; }
    SecretClipboard& clipboard() const { return *clipboard_; }
    PrintSettingsStore& printSettings() const { return *printSettings_; }
    PreviewPresenter& previews() const { return previews_; }

    // The data file of the run. A sealed one is closed while no one is logged in: each login
    // opens it with the typed password, and each lock closes it and wipes its key.
    const QString& dataFilePath() const { return dataFilePath_; }
    bool isSealed() const;
    // Throws DbError: the engine's "not a database" when the password does not open the file.
    void openSealed(const QString& password);
    void closeSealed();
    // What the data file is keyed with when it is not sealed.
    const QString& databasePassword() const { return databasePassword_; }

    // "Print all addresses to labels": an option of the Print Features panel that lives until
    // the program ends and is read when labels are printed.
    bool printAllLabels() const { return printAllLabels_; }
    void setPrintAllLabels(bool all) { printAllLabels_ = all; }
    // The label products that option can fill, read from the label templates at first use.
    const LabelTemplates& labelTemplates() const;
    // The product chosen in Print Features, or nullptr for one label per page: none was chosen,
    // or its template is no longer installed.
    const LabelTemplate* labelSheet() const;
    // Stores the choice as the setting LabelSheet (empty: one label per page); a settings file
    // that cannot be written is a std::runtime_error, and the choice stays as it was.
    void setLabelSheet(const QString& key);
    // The first free label on a used sheet, from 1 (top left); lives until the program ends.
    int firstLabel() const { return firstLabel_; }
    void setFirstLabel(int label) { firstLabel_ = label; }

    EditMode mode() const { return mode_; }
    void setMode(EditMode mode);
    static QString modeCaption(EditMode mode);

    // A user action that counts as activity: the inactivity count starts again.
    void restartInactivity() { emit activity(); }
    // After a save or deletion: empty the lists and read them again from the data file.
    void reloadLists() { emit reloadRequested(); }
    // The window locks: every window and long task that holds content of the vault ends now
    // (a dialog closes, a task stops and stores nothing).
    void announceLock() { emit locking(); }
    // "Exit", closing the window, and "Cancel" on a first-run screen: the one way out.
    void exitProgram() { emit exitRequested(); }
    // Password Health: the passwords book shows the entry, as a click on its line does.
    void openPasswordEntry(qint64 id) { emit passwordEntryRequested(id); }
    // A book's Delete: the question before the record is deleted.
    void requestDelete(const BookDescriptor& book, qint64 id, const QString& line) {
        emit deleteRequested(book.number, id, line);
    }

    // Runs the steps of a user action so that no exception escapes it: a failure of the data
    // file is reported with its description and the action ends there; what was typed stays.
    // True when the steps ran to their end.
    bool attempt(const std::function<void()>& steps) const;
    void reportFailure(const std::exception& error) const;

    // The message for a text that the code page cannot hold, naming every such character at
    // once and the box that holds them.
    static QString unencodableMessage(const QString& field, const QStringList& characters);
    std::optional<QString> unencodableMessage(const QString& field, const QString& text) const;

  signals:
    void activity();
    // Input in any window of the program; the window decides whether it restarts the count.
    void inputSeen();
    void reloadRequested();
    void locking();
    void exitRequested();
    void deleteRequested(int bookNumber, qint64 id, const QString& line);
    void passwordEntryRequested(qint64 id);
    void modeChanged(const QString& caption);

  private:
    DbConnection& db_;
    const CodePage& codePage_;
    QString dataFilePath_;
    QString databasePassword_;
    std::vector<std::unique_ptr<BookStore>> stores_;
    std::unique_ptr<AccountStore> accounts_;
    std::unique_ptr<PrintSettingsStore> printSettings_;
    SecretClipboard* clipboard_;
    PreviewPresenter& previews_;
    Settings& settings_;
    mutable std::optional<LabelTemplates> labelTemplates_;
    EditMode mode_ = EditMode::None;
    bool printAllLabels_ = false;
    int firstLabel_ = 1;
};
