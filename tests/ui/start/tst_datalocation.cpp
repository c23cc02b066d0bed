/*
 * Checks how the program settles, at start, which folder holds its data file and which file holds
 * its settings, and what it answers to wrong arguments, --help and --version. Apart from the last
 * two, the tests lay out an Installation in a temporary folder, put in place the files the case is
 * about, and hand its places to DataLocation. resolve() has to run first: it gives no value when
 * the start may go on and an exit code when it may not, and folder(), settingsPath(), error() and
 * output() then tell the rest. Two tests go through the static prepare() instead, which carries
 * the result into an App. The last two compare standard paths and application names, which rest on
 * initTestCase() having set the names.
 */
#include "support/MessageRecorder.h"

#include "data/db/DataFile.h"
#include "ui/start/App.h"
#include "ui/start/AppIdentity.h"
#include "ui/start/DataLocation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// QFile::permissions() reports the owner's rights and, apart from them, those of the user running
// the test. That user owns the copies, so both pairs have to be in the set for an exact
// comparison. A single group or other bit on a copy makes the comparison fail.
constexpr QFile::Permissions OwnerOnly =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

// A file that cannot be opened gives an empty array, just as an empty file does. Compare with
// known, non-empty content to tell a kept file from a lost one.
QByteArray bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent folders first, since opening a file does not create them, and replaces any
// earlier content. The file is closed on return, so the code under test sees all of it. QVERIFY in
// a helper records the failure and leaves only the helper: the calling test runs on.
void write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// An installation laid out in a temporary folder: the program's folder, the user's data and
// config folders, and the supplied data file in the share folder (readable by all, as
// installed).
struct Installation {
    // Deleted with everything in it when the Installation goes out of scope, so the paths taken
    // from it are good only within the test that made it.
    QTemporaryDir root;
    DataLocation::Places places;

    Installation() {
        // The values follow the order of the fields in Places: program folder, user data folder,
        // user config folder, supplied file. The two user folders are only named here, not
        // created, so a test can tell from their existence whether anything was written there.
        places = {path("prefix/bin"), path("home/data/Cofferly/cofferly"),
                  path("home/config/Cofferly/cofferly"), path("prefix/share/cofferly/cfdb.mdb")};
        QDir().mkpath(places.programFolder);
        QDir().mkpath(QFileInfo(places.suppliedDataFile).absolutePath());
        DataFile::make(places.suppliedDataFile, Settings().databasePassword);
        // The group and other bits matter: a copy that simply kept the rights of its source would
        // fail the comparison with OwnerOnly.
        QFile::setPermissions(places.suppliedDataFile, QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ReadGroup | QFile::ReadOther);
    }
    QString path(const QString& relative) const { return QDir(root.path()).filePath(relative); }
    QString in(const QString& folder, const QString& name) const {
        return QDir(folder).filePath(name);
    }
    QByteArray supplied() const { return bytes(places.suppliedDataFile); }
};

// Builds the argument list as a program receives it, with the program's name first. The line is
// split at each space, so "--data-dir @/vault" gives three entries and an argument with a space
// inside cannot be written. The check for an empty line is needed because splitting one would add
// an empty argument.
QStringList args(const QString& line) {
    QStringList arguments{QStringLiteral("cofferly")};
    if (!line.isEmpty())
        arguments += line.split(u' ');
    return arguments;
}

} // namespace

// Qt Test runs each private slot as a test, in the order declared. A slot whose name ends in _data
// is not a test itself: it supplies the rows with which the slot of the same name is run.
class TestDataLocation : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the tests. QStandardPaths builds the application's folders from the
    // organization and application names, so standardPlaces() fails without this, and so does
    // identity().
    void initTestCase() { AppIdentity::setNames(); }

    // A data file beside the program makes that folder the data folder and the place of the
    // settings too. The file holds plain text, not a database, and resolve() still accepts it: its
    // presence decides, not its content.
    void portableFolderWins() {
        Installation installed;
        const QString portable = installed.in(installed.places.programFolder, DataFile::FileName);
        write(portable, "the portable file");

        DataLocation location(installed.places);
        QCOMPARE(location.resolve(args({})), std::nullopt);
        QCOMPARE(location.folder(), installed.places.programFolder);
        QCOMPARE(location.settingsPath(),
                 installed.in(installed.places.programFolder, DataFile::SettingsFileName));
        QCOMPARE(bytes(portable), QByteArray("the portable file"));
        // With the portable file in use, the user's home must stay untouched; not even an empty
        // folder may appear.
        QVERIFY(!QFileInfo::exists(installed.places.userDataFolder));
    }

    // With no data file beside the program and none in the user's folder, the supplied file is
    // copied to the user's folder. Data and settings part here: the settings belong in the config
    // folder, not next to the copy.
    void firstStartCopiesSuppliedFile() {
        Installation installed;
        DataLocation location(installed.places);
        QCOMPARE(location.resolve(args({})), std::nullopt);

        QCOMPARE(location.folder(), installed.places.userDataFolder);
        QCOMPARE(location.settingsPath(),
                 installed.in(installed.places.userConfigFolder, DataFile::SettingsFileName));
        const QString copy = installed.in(location.folder(), DataFile::FileName);
        QCOMPARE(bytes(copy), installed.supplied());
        QCOMPARE(QFile::permissions(copy), OwnerOnly);
        // Nothing else is left in the folder (no half-made copy).
        QCOMPARE(QDir(location.folder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{DataFile::FileName});
    }

    void laterStartKeepsUsersFile() {
        Installation installed;
        const QString mine = installed.in(installed.places.userDataFolder, DataFile::FileName);
        // The text differs from the supplied file on purpose, so that a copy made over the user's
        // file would show in the last comparison.
        write(mine, "the user's records");

        DataLocation location(installed.places);
        QCOMPARE(location.resolve(args({})), std::nullopt);
        QCOMPARE(location.folder(), installed.places.userDataFolder);
        QCOMPARE(bytes(mine), QByteArray("the user's records"));
    }

    void dataDirOption_data() {
        // The @ in a line stands for the temporary folder, which does not exist yet when the rows
        // are built; the test puts the real path in. The folder column is relative to that same
        // root.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("folder");
        QTest::newRow("--data-dir DIR") << "--data-dir @/vault"
                                        << "vault";
        QTest::newRow("--data-dir=DIR") << "--data-dir=@/vault"
                                        << "vault";
        QTest::newRow("folders to make") << "--data-dir @/a/b/c"
                                         << "a/b/c";
        QTest::newRow("relative to the current folder") << "--data-dir rel/vault"
                                                        << "rel/vault";
        QTest::newRow("the last one counts") << "--data-dir @/first --data-dir @/vault"
                                             << "vault";
    }
    void dataDirOption() {
        QFETCH(QString, line);
        QFETCH(QString, folder);
        Installation installed;
        // The option wins over a data file in the program's folder.
        const QString portable = installed.in(installed.places.programFolder, DataFile::FileName);
        write(portable, "the portable file");
        // The current folder belongs to the whole process. It is put back before the first check,
        // because a failing check leaves the test at once and later tests would then start in a
        // folder that has been deleted.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(installed.root.path());

        DataLocation location(installed.places);
        // All the @ signs are replaced, so the row with two options gets two full paths: "@/vault"
        // becomes the root's path followed by "/vault". As args() splits at spaces, the temporary
        // folder's own path must not contain one.
        const auto exitCode = location.resolve(args(line.replace(u'@', installed.root.path())));
        QDir::setCurrent(previous);

        QCOMPARE(exitCode, std::nullopt);
        const QString expected = installed.path(folder);
        // The expected path is absolute in all rows. For "rel/vault" this means that folder()
        // gives the path as seen from the folder that was current during resolve(), although
        // another one is current by now.
        QCOMPARE(location.folder(), expected);
        // With --data-dir the settings file is looked for beside the data file, as in the portable
        // case, and not in the user's config folder.
        QCOMPARE(location.settingsPath(), installed.in(expected, DataFile::SettingsFileName));
        QCOMPARE(bytes(installed.in(expected, DataFile::FileName)), installed.supplied());
        QCOMPARE(QFile::permissions(installed.in(expected, DataFile::FileName)), OwnerOnly);
        QCOMPARE(bytes(portable), QByteArray("the portable file"));
        QVERIFY(!QFileInfo::exists(installed.places.userDataFolder));
    }

    // The option makes a data file only where there is none: a file already in the named folder is
    // used as it is.
    void dataDirKeepsItsFile() {
        Installation installed;
        const QString mine = installed.path("vault/cfdb.mdb");
        write(mine, "the user's records");
        DataLocation location(installed.places);
        QCOMPARE(location.resolve(args("--data-dir " + installed.path("vault"))), std::nullopt);
        QCOMPARE(location.folder(), installed.path("vault"));
        QCOMPARE(bytes(mine), QByteArray("the user's records"));
    }

    // The second column is the path the error message must name. It is the source when the
    // supplied file is missing and the target folder when that folder cannot be made.
    void dataFileCannotBeMade_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("named");
        QTest::newRow("supplied file missing") << "missing"
                                               << "prefix/share/cofferly/cfdb.mdb";
        QTest::newRow("data folder blocked by a file") << "blocked"
                                                       << "home/data/Cofferly/cofferly";
    }
    void dataFileCannotBeMade() {
        QFETCH(QString, fault);
        QFETCH(QString, named);
        Installation installed;
        // The other case puts a plain file at home/data, two levels above the user's data folder,
        // so the folders below it cannot be created. The message still has to name the full data
        // folder, not the file in the way.
        if (fault == u"missing")
            QFile::remove(installed.places.suppliedDataFile);
        else
            write(installed.path("home/data"), "a file where a folder should be");

        DataLocation location(installed.places);
        QCOMPARE(location.resolve(args({})), DataLocation::CannotMakeDataFile);
        QVERIFY2(location.error().contains(installed.path(named)), qPrintable(location.error()));
        // After a failure folder() stays empty, so a caller cannot go on with a folder that has no
        // data file.
        QVERIFY(location.folder().isEmpty());
        // Nothing that could later pass for a data file is left behind.
        const QDir data(installed.places.userDataFolder);
        // The list is also empty for a folder that does not exist, so this holds whether or not
        // the folder was made before the copying failed.
        QVERIFY(data.entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void wrongArguments_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << "--bogus"
                                        << "Unknown option 'bogus'.";
        QTest::newRow("argument") << "somefile"
                                  << "Unexpected argument 'somefile'.";
        QTest::newRow("no folder") << "--data-dir"
                                   << "Missing value after '--data-dir'.";
        // An empty value after the equals sign counts as a value given, so it gets a message of
        // its own and not the one for a missing value.
        QTest::newRow("empty folder") << "--data-dir="
                                      << "The --data-dir option needs a folder.";
    }
    void wrongArguments() {
        QFETCH(QString, line);
        QFETCH(QString, message);
        Installation installed;
        DataLocation location(installed.places);
        QCOMPARE(location.resolve(args(line)), DataLocation::WrongArguments);
        // The hint on the second line is the same for each kind of mistake, so the rows hold only
        // the first line. The text goes to error() and leaves output() empty; for --help it is the
        // other way round.
        QCOMPARE(location.error(), message + "\nTry 'cofferly --help' for more information.");
        QVERIFY(location.output().isEmpty());
        QVERIFY(!QFileInfo::exists(installed.places.userDataFolder));
    }

    // The last two rows fix the precedence: --help is answered even beside an unknown option,
    // which alone would be refused, and it goes before --version.
    void help_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("-h") << "-h";
        QTest::newRow("--help") << "--help";
        QTest::newRow("beside a wrong option") << "--bogus --help";
        QTest::newRow("beside --version") << "--help --version";
    }
    void help() {
        QFETCH(QString, line);
        Installation installed;
        DataLocation location(installed.places);
        QCOMPARE(location.resolve(args(line)), DataLocation::Answered);
        const QString text = location.output();
        QVERIFY2(text.startsWith("Usage: "), qPrintable(text));
        // The paths expected here are those of this Installation, so the help has to be built from
        // the places handed in and not from fixed text. The names after them are those of settings
        // the help must explain.
        for (const QString& expected :
             {QStringLiteral("-h, --help"), QStringLiteral("-v, --version"),
              QStringLiteral("--data-dir <folder>"), installed.places.userDataFolder,
              installed.places.suppliedDataFile,
              installed.in(installed.places.userConfigFolder, DataFile::SettingsFileName),
              QStringLiteral("DatabasePassword"), QStringLiteral("CodePage"),
              QStringLiteral("ClipboardClearSeconds"), QStringLiteral("RecoveryHost"),
              QStringLiteral("MakerWebAddress"), QStringLiteral("LabelSheet"),
              QStringLiteral("LabelTemplates")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        QVERIFY(location.error().isEmpty());
        QVERIFY(!QFileInfo::exists(installed.places.userDataFolder));
    }

    // In the last row --version is answered before the folder option is acted on, so the folder it
    // names must not come into being.
    void version_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("-v") << "-v";
        QTest::newRow("--version") << "--version";
        QTest::newRow("beside --data-dir") << "--data-dir /nowhere/at/all --version";
    }
    void version() {
        QFETCH(QString, line);
        Installation installed;
        DataLocation location(installed.places);
        QCOMPARE(location.resolve(args(line)), DataLocation::Answered);
        QCOMPARE(location.output(), QStringLiteral("cofferly 2.2\n"));
        QVERIFY(!QFileInfo::exists(installed.places.userDataFolder));
        QVERIFY(!QFileInfo::exists("/nowhere"));
    }

    // Both settings files exist in both rows and differ in each value, so the values that reach
    // the App tell which file was read.
    void prepareReadsSettingsFromTheChosenPlace_data() {
        QTest::addColumn<bool>("portable");
        QTest::newRow("portable") << true;
        QTest::newRow("installed") << false;
    }
    void prepareReadsSettingsFromTheChosenPlace() {
        QFETCH(bool, portable);
        Installation installed;
        const auto& places = installed.places;
        // Only the data file makes the difference between the rows. In the installed case a
        // settings file still lies in the program's folder, and it must be ignored, as it does not
        // make the folder portable by itself.
        if (portable)
            DataFile::make(installed.in(places.programFolder, DataFile::FileName), "pw");
        const QString programIni = installed.in(places.programFolder, DataFile::SettingsFileName);
        const QString userIni = installed.in(places.userConfigFolder, DataFile::SettingsFileName);
        write(programIni, "CodePage=ISO-8859-1\nDatabasePassword=portable\n");
        write(userIni, "CodePage=windows-1252\nDatabasePassword=installed\n");

        App app;
        QCOMPARE(DataLocation::prepare(app, args({}), places), std::nullopt);
        QCOMPARE(app.folder, portable ? places.programFolder : places.userDataFolder);
        QCOMPARE(app.settings.databasePassword, portable ? "portable" : "installed");
        QCOMPARE(app.settings.codePage, portable ? "ISO-8859-1" : "windows-1252");
        QCOMPARE(app.dataFilePath(), installed.in(app.folder, DataFile::FileName));
    }

    // prepare() shows the reason to the user itself, exactly once, besides returning the exit
    // code. The recorder is created ahead of the call so that it catches the message.
    void prepareShowsWhyTheDataFileCannotBeMade() {
        Installation installed;
        QFile::remove(installed.places.suppliedDataFile);
        MessageRecorder messages;
        App app;
        QCOMPARE(DataLocation::prepare(app, args({}), installed.places),
                 DataLocation::CannotMakeDataFile);
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.texts()[0].contains(installed.places.suppliedDataFile));
        QVERIFY(app.folder.isEmpty());
    }

    void standardPlaces() {
        // Test mode moves the standard locations away from the user's real folders. It has to be
        // on before both standardPlaces() and the expected paths are worked out, or the two would
        // not match.
        QStandardPaths::setTestModeEnabled(true);
        const DataLocation::Places places = DataLocation::standardPlaces();
        const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QCOMPARE(places.userDataFolder, appData);
        QVERIFY2(appData.endsWith("/Cofferly/cofferly"), qPrintable(appData));
        QCOMPARE(places.userConfigFolder,
                 QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
        QCOMPARE(places.programFolder, QCoreApplication::applicationDirPath());
        // The supplied file is found relative to the program, so an installation can be moved as a
        // whole. cleanPath() takes out the "..": a program in /x/bin expects
        // /x/share/cofferly/cfdb.mdb.
        QCOMPARE(places.suppliedDataFile, QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                          "/../share/cofferly/cfdb.mdb"));
        // Started from the build folder, the program finds the supplied file as an installed one
        // does, so --data-dir with a new folder works there too.
        QVERIFY2(QFileInfo::exists(places.suppliedDataFile), qPrintable(places.suppliedDataFile));
        QStandardPaths::setTestModeEnabled(false);
    }

    void identity() {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("cofferly"));
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Cofferly"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("2.2"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.cofferly.Cofferly"));
        // QIcon may return a smaller pixmap than the one asked for, so the size is checked before
        // single pixels are read.
        const QImage icon = AppIdentity::icon().pixmap(QSize(48, 48)).toImage();
        QCOMPARE(icon.size(), QSize(48, 48));
        // The coffer's dark body fills the middle of the icon; the corners stay clear.
        QCOMPARE(icon.pixelColor(24, 40).alpha(), 255);
        QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
    }
};

QTEST_MAIN(TestDataLocation)
#include "tst_datalocation.moc"
