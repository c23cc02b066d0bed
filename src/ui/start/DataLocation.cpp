/*
 * Turns the command line into a data folder and a settings path, or into an exit code with text to
 * print. resolve() settles help, version and argument errors first, then picks a folder and passes
 * it to useFolder(), which copies the supplied data file if none is there. prepare() wraps this
 * for a normal start and fills the App only when the run goes on. answerWithoutWindow() comes
 * before any application object exists and uses prepare() just for help and version.
 */
#include "ui/start/DataLocation.h"

#include "data/db/DataFile.h"
#include "ui/start/App.h"
#include "ui/widgets/MessageBox.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>

namespace {

const QCommandLineOption HelpOption({QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Show this help and quit."));
const QCommandLineOption VersionOption({QStringLiteral("v"), QStringLiteral("version")},
                                       QStringLiteral("Show the program's version and quit."));
const QCommandLineOption DataDirOption(
    QStringLiteral("data-dir"),
    QStringLiteral("Keep the data file (cfdb.mdb) and the settings (cofferly.ini) in <folder>. "
                   "A folder without a data file gets a copy of the supplied one."),
    QStringLiteral("folder"));

// Returns false for an unknown option or a missing value, yet the options it did recognise can
// still be queried. The version in the description is empty unless the application version has
// been set before.
bool parse(QCommandLineParser& parser, const QStringList& arguments) {
    parser.setApplicationDescription(
        QStringLiteral("Cofferly %1 keeps passwords, phone numbers, e-mail and postal addresses,\n"
                       "notes and business cards behind one user name and password.")
            .arg(QCoreApplication::applicationVersion()));
    parser.addOption(HelpOption);
    parser.addOption(VersionOption);
    parser.addOption(DataDirOption);
    return parser.parse(arguments);
}

QString versionText() {
    return QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() +
           u'\n';
}

// Copies the supplied data file under a temporary name that only the user may read or write,
// then gives it its name: a copy cut short never looks like a data file, and the user's data
// is never readable by others, not even for a moment.
QString copySuppliedFile(const QString& supplied, const QString& target) {
    // Opened before the temporary file is made, so an unreadable source leaves nothing behind in
    // the target folder.
    QFile source(supplied);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("The supplied data file %1 cannot be read: %2")
            .arg(QDir::toNativeSeparators(supplied), source.errorString());
    // The temporary file lies beside the target, so the final rename stays within one folder.
    // Until then, each early return lets the destructor delete the partial copy.
    QTemporaryFile part(target + QStringLiteral(".XXXXXX"));
    part.setAutoRemove(true);
    const QString cannotWrite = QStringLiteral("The data file %1 cannot be made: %2");
    if (!part.open() || !part.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return cannotWrite.arg(QDir::toNativeSeparators(target), part.errorString());
    while (!source.atEnd()) {
        // Reads at most 65536 bytes (1 << 16) at a time, so the whole file is never held in
        // memory.
        const QByteArray chunk = source.read(1 << 16);
        if (chunk.isEmpty() && source.error() != QFile::NoError)
            return QStringLiteral("The supplied data file %1 cannot be read: %2")
                .arg(QDir::toNativeSeparators(supplied), source.errorString());
        if (part.write(chunk) != chunk.size())
            return cannotWrite.arg(QDir::toNativeSeparators(target), part.errorString());
    }
    // Written data may still be buffered; flushing here lets a full disk show up while the file
    // has its temporary name.
    if (!part.flush())
        return cannotWrite.arg(QDir::toNativeSeparators(target), part.errorString());
    // Must be off before the rename, or the destructor would delete the finished data file under
    // its new name. From here on a failure has to remove the file by hand.
    part.setAutoRemove(false);
    if (!part.rename(target)) {
        // Kept before remove(), which resets the file's error.
        const QString reason = part.errorString();
        part.remove();
        return cannotWrite.arg(QDir::toNativeSeparators(target), reason);
    }
    // An empty string means success; useFolder() relies on that.
    return {};
}

// Empty text prints nothing, not even a newline, so prepare() can pass both output and error
// without asking which one is set.
void print(std::FILE* stream, const QString& text) {
    if (text.isEmpty())
        return;
    std::fputs(text.toLocal8Bit().constData(), stream);
    if (!text.endsWith(u'\n'))
        std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

DataLocation::Places DataLocation::standardPlaces() {
    // Needs an application object, as Qt finds the program's folder through it.
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The supplied file is found from the program's own folder, so an installation works
    // wherever its prefix is (/usr, ~/.local, or a package unpacked elsewhere).
    const QString share = QDir(programFolder).filePath(QStringLiteral(COFFERLY_SHARE_FROM_BIN));
    // cleanPath folds the ".." steps of the joined path: /usr/bin/../share becomes /usr/share,
    // which also reads better in the help.
    return {programFolder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
            QDir::cleanPath(QDir(share).filePath(DataFile::FileName))};
}

DataLocation::DataLocation(Places places) : places_(std::move(places)) {}

// The order of the checks decides which answer wins, and no file is touched until all of them have
// passed. An empty result means the run goes on, with folder() and settingsPath() set.
std::optional<int> DataLocation::resolve(const QStringList& arguments) {
    QCommandLineParser parser;
    const bool parsed = parse(parser, arguments);
    // Help and version answer even beside a wrong argument: that is what the user asked for.
    if (parser.isSet(HelpOption)) {
        output_ = helpText(parser.helpText());
        return Answered;
    }
    if (parser.isSet(VersionOption)) {
        output_ = versionText();
        return Answered;
    }
    const QString tryHelp = QStringLiteral("\nTry '%1 --help' for more information.")
                                .arg(QCoreApplication::applicationName());
    if (!parsed) {
        error_ = parser.errorText() + tryHelp;
        return WrongArguments;
    }
    if (!parser.positionalArguments().isEmpty()) {
        error_ = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments()[0]) +
                 tryHelp;
        return WrongArguments;
    }
    if (parser.isSet(DataDirOption)) {
        const QString value = parser.value(DataDirOption);
        // Reached by "--data-dir=". Without this check the empty value would resolve to the
        // current folder.
        if (value.isEmpty()) {
            error_ = QStringLiteral("The --data-dir option needs a folder.") + tryHelp;
            return WrongArguments;
        }
        // A relative folder counts from the current directory: started in /srv/a, "../b" gives
        // /srv/b.
        const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(value));
        return useFolder(folder, QDir(folder).filePath(DataFile::SettingsFileName));
    }
    const QDir program(places_.programFolder);
    // Only the data file decides for the portable layout; a settings file alone in the program's
    // folder does not.
    if (QFileInfo::exists(program.filePath(DataFile::FileName)))
        return useFolder(places_.programFolder, program.filePath(DataFile::SettingsFileName));
    return useFolder(places_.userDataFolder,
                     QDir(places_.userConfigFolder).filePath(DataFile::SettingsFileName));
}

// An existing data file is left alone, and the folder is created only when the file is missing.
// The two result paths are set only on success.
std::optional<int> DataLocation::useFolder(const QString& folder, const QString& settingsPath) {
    const QString dataFile = QDir(folder).filePath(DataFile::FileName);
    if (!QFileInfo::exists(dataFile)) {
        if (!QDir().mkpath(folder)) {
            error_ = QStringLiteral("The folder %1 for the data file cannot be made.")
                         .arg(QDir::toNativeSeparators(folder));
            return CannotMakeDataFile;
        }
        error_ = copySuppliedFile(places_.suppliedDataFile, dataFile);
        if (!error_.isEmpty())
            return CannotMakeDataFile;
    }
    folder_ = folder;
    settingsPath_ = settingsPath;
    return std::nullopt;
}

// All four paths go into one arg() call, which replaces the markers in a single pass, so a path
// that itself contains "%2" is not altered.
QString DataLocation::helpText(const QString& usage) const {
    const auto native = [](const QString& path) { return QDir::toNativeSeparators(path); };
    return usage +
           QStringLiteral("\n"
                          "Where the files are:\n"
                          "  The data file is cfdb.mdb in the program's folder when it is\n"
                          "  there, with the settings in cofferly.ini beside it:\n"
                          "    %1\n"
                          "  Otherwise the data file is in\n"
                          "    %2\n"
                          "  copied on the first start from\n"
                          "    %3\n"
                          "  and the settings are in\n"
                          "    %4\n"
                          "\n"
                          "Settings (keys of cofferly.ini; a missing key means its default):\n"
                          "  DatabasePassword       the data file's password\n"
                          "  CodePage               windows-1252 (default) or ISO-8859-1\n"
                          "  ClipboardClearSeconds  how long a copied user name or password\n"
                          "                         stays on the clipboard (default 15; 0 keeps\n"
                          "                         it until the lock or the end)\n"
                          "  RecoveryHost           the password recovery service\n"
                          "  MakerWebAddress        the maker's web address\n"
                          "  LabelSheet             the label product all addresses are printed\n"
                          "                         on, e.g. Avery 5160 (chosen in Print\n"
                          "                         Features; default: one label per page)\n"
                          "  LabelTemplates         the folder of label templates (default:\n"
                          "                         those of the glabels-data package)\n")
               .arg(native(places_.programFolder), native(places_.userDataFolder),
                    native(places_.suppliedDataFile),
                    native(QDir(places_.userConfigFolder).filePath(DataFile::SettingsFileName)));
}

std::optional<int> DataLocation::prepare(App& app, const QStringList& arguments,
                                         const Places& places) {
    DataLocation location(places);
    const std::optional<int> exitCode = location.resolve(arguments);
    print(stdout, location.output());
    print(stderr, location.error());
    // A message box needs a QApplication. Under the plain QCoreApplication of
    // answerWithoutWindow() the cast gives null and the error goes to stderr alone.
    if (exitCode == CannotMakeDataFile && qobject_cast<QApplication*>(QCoreApplication::instance()))
        MessageBox::show(location.error());
    // The app is left untouched when the run ends here.
    if (exitCode)
        return exitCode;
    app.folder = location.folder();
    app.settingsFile = location.settingsPath();
    app.settings = Settings::load(app.settingsFile);
    return std::nullopt;
}

std::optional<int> DataLocation::answerWithoutWindow(int& argc, char** argv) {
    QStringList arguments;
    // Collected by hand, since QCoreApplication::arguments() works only once an application object
    // exists.
    for (int i = 0; i < argc; ++i)
        arguments += QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    // The result is ignored: without help or version the function returns empty, and wrong
    // arguments are left to resolve().
    parse(parser, arguments);
    if (!parser.isSet(HelpOption) && !parser.isSet(VersionOption))
        return std::nullopt;
    // Made only now that the run is sure to end here, because a process may have just one
    // application object and a normal start needs a QApplication. The arguments and the program's
    // folder below depend on it.
    const QCoreApplication application(argc, argv);
    App app;
    return prepare(app, QCoreApplication::arguments(), standardPlaces());
}
