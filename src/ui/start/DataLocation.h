#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct App;

// Reads the command line and decides where this run's data file and settings live.
//
// The portable layout keeps working: when the program's own folder holds cfdb.mdb, the program
// uses it and cofferly.ini beside it. An installed program's folder is not the user's to write,
// so otherwise the data file lives in the user's data folder, copied there from the installed
// share folder on the first start (readable by the user only), and the settings come from the
// user's config folder. --data-dir chooses the folder, which then holds both files.
class DataLocation {
  public:
    struct Places {
        QString programFolder;
        QString userDataFolder;
        QString userConfigFolder;
        QString suppliedDataFile;
    };
    // The places of this installation, from the program's folder and the desktop's standard
    // folders (the names set by AppIdentity::setNames decide the latter).
    static Places standardPlaces();

    // How a run ends when the command line or the data file says it must.
    enum ExitCode { Answered = 0, CannotMakeDataFile = 1, WrongArguments = 2 };

    explicit DataLocation(Places places);

    // Decides, and on the first start makes the user's copy of the data file. Returns the exit
    // code when the run ends here (--help, --version, a wrong argument, a data file that cannot
    // be made); output() and error() then hold what to print.
    std::optional<int> resolve(const QStringList& arguments);

    QString folder() const { return folder_; }
    QString settingsPath() const { return settingsPath_; }
    QString output() const { return output_; }
    QString error() const { return error_; }

    // main's step: resolves, prints the answer or the error (a data file problem is also shown
    // in a message box, for a program started from the desktop), and fills the app's folder and
    // settings. Returns the exit code when the run ends here.
    static std::optional<int> prepare(App& app, const QStringList& arguments, const Places& places);

    // --help and --version need no window, so they answer where no display is. Returns the
    // exit code when the arguments asked for one of them.
    static std::optional<int> answerWithoutWindow(int& argc, char** argv);

  private:
    std::optional<int> useFolder(const QString& folder, const QString& settingsPath);
    QString helpText(const QString& usage) const;

    Places places_;
    QString folder_;
    QString settingsPath_;
    QString output_;
    QString error_;
};
