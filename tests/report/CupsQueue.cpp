/*
 * Builds a private CUPS server with one cups-pdf queue, so that tests can print for real and find
 * the PDF. The constructor runs four steps in order, each using what the one before left in the
 * members, and stops at the first that fails. Such a failure leaves its text in reason_, which is
 * also what isReady() looks at. Command line tools do the talking to the server through run(),
 * which points them at the private socket. waitForPdf() then polls both the output folder and the
 * queue, and the destructor takes everything down in reverse.
 */
#include "CupsQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <pwd.h>
#include <unistd.h>

namespace {
const QString Backend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString Driver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString BackendConfiguration = QStringLiteral("/etc/cups/cups-pdf.conf");
// The backend's log of the queue, left behind by each run otherwise.
const QString BackendLog = QStringLiteral("/var/log/cups/cups-pdf-%1_log");
// Applied twice by startServer: once to the launch of the process, and again to the wait for its
// first answer.
constexpr int StartMs = 15000;

QString findTool(const QString& name) {
    // PATH goes first. The sbin folders are a second try because the PATH of an ordinary session
    // often lacks them, and administration tools such as cupsd are commonly installed there.
    const QString inPath = QStandardPaths::findExecutable(name);
    return inPath.isEmpty() ? QStandardPaths::findExecutable(
                                  name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                            : inPath;
}

bool writeFile(const QString& path, const QString& text) {
    QFile file(path);
    // The sizes compared are bytes of UTF-8, not characters: "é" is one character but two bytes. A
    // short write counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}
} // namespace

CupsQueue::CupsQueue() {
    // The process number keeps runs at the same time apart. The server is private, but the
    // backend's log lies in a shared folder and carries the queue's name: process 4242 gets
    // CofferlyTest4242.
    name_ = QStringLiteral("CofferlyTest%1").arg(QCoreApplication::applicationPid());
    if (!findTools() || !writeConfiguration() || !startServer() || !addQueue())
        return;
    // Set only after all four steps succeeded, so a failed set-up leaves this process with the
    // printers it had. The value is a path starting with a slash, which CUPS takes as a local
    // socket and not as a host name.
    qputenv("CUPS_SERVER", socket_.toLocal8Bit());
}

CupsQueue::~CupsQueue() {
    // Nothing to undo when the server never started or has already ended.
    if (cupsd_.state() == QProcess::NotRunning)
        return;
    // The queue has to go while the server still runs, since lpadmin works by asking it.
    run(lpadminPath_, {QStringLiteral("-x"), name_});
    cupsd_.terminate();
    // cupsd gets five seconds to end by itself before it is killed. The second wait collects the
    // killed process; after a normal end it returns at once.
    if (!cupsd_.waitForFinished(5000))
        cupsd_.kill();
    cupsd_.waitForFinished(5000);
    // Removed last, when the server has ended. The log lies outside dir_, so the temporary folder
    // does not take it along.
    QFile::remove(BackendLog.arg(name_));
}

bool CupsQueue::findTools() {
    cupsdPath_ = findTool(QStringLiteral("cupsd"));
    lpadminPath_ = findTool(QStringLiteral("lpadmin"));
    lpstatPath_ = findTool(QStringLiteral("lpstat"));
    // The chain keeps one reason, the first that applies: missing programs are named before
    // missing rights.
    if (cupsdPath_.isEmpty() || lpadminPath_.isEmpty() || lpstatPath_.isEmpty())
        reason_ = QStringLiteral("CUPS is not installed (cupsd, lpadmin, lpstat): scripts/setup.sh "
                                 "installs cups");
    else if (!QFileInfo::exists(Backend) || !QFileInfo::exists(Driver))
        reason_ = QStringLiteral("cups-pdf is not installed: scripts/setup.sh installs "
                                 "printer-driver-cups-pdf");
    else if (geteuid() != 0)
        reason_ = QStringLiteral("a CUPS server of the test's own runs the cups-pdf backend as "
                                 "root, and the test does not run as root");
    else if (!dir_.isValid())
        reason_ = QStringLiteral("no temporary folder for the CUPS server");
    return reason_.isEmpty();
}

// A server that listens only on a socket in the folder and keeps everything of its own there.
bool CupsQueue::writeConfiguration() {
    const QDir dir(dir_.path());
    // mkpath makes parents too, so "spool/tmp" also gives the spool folder. The conf folder must
    // be there before writeFile runs, because QFile creates no folders.
    for (const char* sub : {"conf", "spool/tmp", "cache", "state", "log"})
        dir.mkpath(QLatin1String(sub));
    // The filters run as the lp user: they must reach the spool below the folder.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther);
    QFile::setPermissions(dir.filePath("spool/tmp"),
                          QFile::Permissions(0x7777)); // sticky bits are kept by cupsd
    socket_ = dir.filePath("cups.sock");
    const QString server = QStringLiteral("Listen %1\n"
                                          "LogLevel warn\n"
                                          "WebInterface No\n"
                                          "Browsing No\n"
                                          "<Location />\n  Order allow,deny\n  Allow all\n"
                                          "</Location>\n"
                                          "<Location /admin>\n  Order allow,deny\n  Allow all\n"
                                          "</Location>\n")
                               .arg(socket_);
    // One arg() call fills every %1, so all these paths land below the temporary folder.
    const QString files = QStringLiteral("ServerRoot %1/conf\n"
                                         "RequestRoot %1/spool\n"
                                         "TempDir %1/spool/tmp\n"
                                         "CacheDir %1/cache\n"
                                         "StateDir %1/state\n"
                                         "AccessLog %1/log/access_log\n"
                                         "ErrorLog %1/log/error_log\n"
                                         "PageLog %1/log/page_log\n"
                                         "SystemGroup root\n")
                              .arg(dir_.path());
    if (!writeFile(dir.filePath("conf/cupsd.conf"), server) ||
        !writeFile(dir.filePath("conf/cups-files.conf"), files))
        reason_ = QStringLiteral("the CUPS configuration could not be written");
    return reason_.isEmpty();
}

bool CupsQueue::startServer() {
    const QDir dir(dir_.path());
    cupsd_.setProgram(cupsdPath_);
    // With -f cupsd stays in the foreground. Otherwise it would detach, and cupsd_ would no longer
    // stand for the server in the state checks and in the destructor.
    cupsd_.setArguments({QStringLiteral("-f"), QStringLiteral("-c"),
                         dir.filePath("conf/cupsd.conf"), QStringLiteral("-s"),
                         dir.filePath("conf/cups-files.conf")});
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start();
    if (!cupsd_.waitForStarted(StartMs)) {
        reason_ = QStringLiteral("cupsd did not start: %1").arg(cupsd_.errorString());
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    QString status;
    // A started process is not yet a server that answers, so this polls for it. The loop also ends
    // as soon as cupsd exits, for instance over its configuration, instead of using up the whole
    // time.
    while (waited.elapsed() < StartMs && cupsd_.state() == QProcess::Running) {
        // The socket file can appear before requests are served, hence the question to lpstat. The
        // text is checked as well: "scheduler is not running" does not contain "is running".
        if (QFileInfo::exists(socket_) && run(lpstatPath_, {QStringLiteral("-r")}, &status) &&
            status.contains(QLatin1String("is running")))
            return true;
        QThread::msleep(100);
    }
    reason_ = QStringLiteral("cupsd did not come up: %1 %2")
                  .arg(QString::fromLocal8Bit(cupsd_.readAll()), serverLog());
    return false;
}

bool CupsQueue::addQueue() {
    QString output;
    // The place of -E matters to lpadmin: after -p it enables the queue and lets it accept jobs,
    // before -p it would ask for encryption.
    if (run(lpadminPath_,
            {QStringLiteral("-p"), name_, QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
             QStringLiteral("-P"), Driver,
             // Cairo's PostScript keeps the glyphs' names, so the words of the
             // PDF cups-pdf writes can be read back as text.
             QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo"),
             // The file is named after the job's title.
             QStringLiteral("-o"), QStringLiteral("TitlePref=1"), QStringLiteral("-E")},
            &output))
        return true;
    reason_ = QStringLiteral("lpadmin could not make the queue: %1").arg(output);
    return false;
}

bool CupsQueue::run(const QString& program, const QStringList& arguments, QString* output) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Needed for each call, because the constructor sets CUPS_SERVER for this process only at its
    // end. Without it lpadmin and lpstat would turn to the system's CUPS while the queue is being
    // made.
    environment.insert(QStringLiteral("CUPS_SERVER"), socket_);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(30000);
    // Filled on failure too, with error messages merged in, so that callers can put it in their
    // reason.
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    // A program that could not be started, ran longer than 30 seconds, crashed or returned
    // non-zero gives false.
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// cups-pdf writes to the folder its configuration names, "${HOME}/PDF" unless changed, HOME
// being the home of the user who printed.
QString CupsQueue::outputFolder() const {
    QString out = QStringLiteral("${HOME}/PDF");
    QFile configuration(BackendConfiguration);
    if (configuration.open(QIODevice::ReadOnly)) {
        // Only blanks may stand before Out, so a line commented out with # does not match. The
        // short match drops blanks at the end: "Out  /srv/pdf  " gives "/srv/pdf".
        static const QRegularExpression line(QStringLiteral("^\\s*Out\\s+(\\S.*?)\\s*$"),
                                             QRegularExpression::MultilineOption);
        const auto match = line.match(QString::fromLocal8Bit(configuration.readAll()));
        if (match.hasMatch())
            out = match.captured(1);
    }
    // The home comes from the user database and not from the HOME variable, which can still name
    // another user's folder after a change to root. With a home of /root the default becomes
    // /root/PDF.
    const passwd* user = getpwuid(geteuid());
    return out.replace(QLatin1String("${HOME}"),
                       user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath());
}

QString CupsQueue::waitForPdf(const QString& title, int timeoutMs) {
    const QDir out(outputFolder());
    QElapsedTimer waited;
    waited.start();
    QString jobs;
    while (waited.elapsed() < timeoutMs) {
        // The title is only the start of the file name, so a title that begins another one matches
        // both. Sorting by time puts the newest first, and that one is returned.
        const QStringList written =
            out.entryList({title + QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        // The file alone is not enough, as it may still be being written. Only when lpstat
        // succeeds and lists no job for the queue is the PDF taken as finished.
        if (!written.isEmpty() && run(lpstatPath_, {QStringLiteral("-o"), name_}, &jobs) &&
            jobs.trimmed().isEmpty())
            return out.filePath(written.first());
        QThread::msleep(200);
    }
    // This also turns isReady() false from here on, since both share reason_.
    reason_ = QStringLiteral("no PDF named %1 in %2 after %3 s; jobs: %4; %5")
                  .arg(title, out.path())
                  .arg(timeoutMs / 1000)
                  .arg(jobs, serverLog());
    return QString();
}

QString CupsQueue::serverLog() const {
    QFile log(QDir(dir_.path()).filePath("log/error_log"));
    // The last 2000 bytes are enough for a message and hold the newest entries. A log that cannot
    // be opened gives an empty text, so the caller's reason is still built.
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000))
                                         : QString();
}
