#include "ui/start/Module1.h"

#include "cipher/CodePage.h"
#include "cipher/basBlfArrays.h"
#include "data/db/DataFile.h"
#include "data/db/DbError.h"
#include "data/db/Rekey.h"
#include "data/db/SealedFile.h"
#include "data/transfer/StagedFile.h"
#include "ui/start/AgreementFrame.h"
#include "ui/start/App.h"
#include "ui/start/InstanceLock.h"
#include "ui/start/LoginFrame.h"
#include "ui/start/UserSetUpFrame.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/SecretClipboard.h"
#include "ui/window/Context.h"
#include "ui/window/Form4.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A setting the program cannot use (an unknown code page).
constexpr int InvalidArgument = 5;

void showStartUpError(int number, const QString& description) {
    MessageBox::show(QStringLiteral("Error # = %1 - Error Desc = %2").arg(number).arg(description),
                     QStringLiteral("Error"));
}

enum class Route { Agreement, Profile, Login };

Route chooseRoute(qsizetype rows, qint64 tableId, bool downloadDateNull) {
    if (rows == 1 && tableId == 1 && downloadDateNull)
        return Route::Agreement;
    if (rows == 1 && !downloadDateNull)
        return Route::Profile;
    return Route::Login;
}

// The data file and the settings hold every secret behind the database password: only their
// owner may read them. Files that others could read are made owner-only, and the user is told.
void protectFiles(const App& app) {
    constexpr QFile::Permissions Others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QStringList changed;
    for (const QString& path : {app.dataFilePath(), app.settingsFilePath()}) {
        QFile file(path);
        if (file.exists() && (file.permissions() & Others) &&
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
            changed << path;
    }
    if (!changed.isEmpty())
        MessageBox::show(QStringLiteral("Other users of this computer could read these files, "
                                        "which hold your vault:\n\n%1\n\nThey are now "
                                        "readable only by you.")
                             .arg(changed.join(u'\n')));
}

// A second copy on the same data file brings the first to the front and ends. A folder the
// program cannot write in ends the run as well, with what to do about it.
bool claimDataFile(App& app) {
    app.instanceLock = std::make_unique<InstanceLock>(app.dataFilePath());
    switch (app.instanceLock->acquire()) {
    case InstanceLock::Claim::Acquired:
        return true;
    case InstanceLock::Claim::HeldByAnotherCopy:
        MessageBox::show(QStringLiteral("Cofferly is already open on this data file. Its window "
                                        "has been brought to the front."));
        app.terminate(0);
        return false;
    case InstanceLock::Claim::FolderNotWritable:
        break;
    }
    MessageBox::show(
        QStringLiteral("Cofferly cannot write in the folder %1, which holds its data file.\n\n"
                       "It writes there to keep the data file whole while it saves, and to make "
                       "sure that only one copy of the program uses the file. Make the folder "
                       "writable for you, or start Cofferly with --data-dir and a folder of "
                       "your own.")
            .arg(QDir::toNativeSeparators(app.instanceLock->folder())));
    app.terminate(1);
    return false;
}

void bringToFront(QWidget& window) {
    window.showNormal();
    window.raise();
    window.activateWindow();
}

void startUp(App& app) {
    app.codePage = CodePage::named(app.settings.codePage);
    app.settings.file = app.settingsFilePath();
    for (const QString& zeroEntry : BlowfishInitTables())
        MessageBox::show(zeroEntry);
    protectFiles(app);
    StagedFile::removeLeftovers(QFileInfo(app.dataFilePath()).absolutePath());
    Rekey::discardLeftover(app.dataFilePath());
    // A sealed data file cannot be read before the login, which opens it with the typed
    // password: it takes the login route, as only a file with an account can be sealed.
    const bool sealed = SealedFile::isSealed(app.dataFilePath());
    if (!sealed) {
        app.dbConnection.open(app.dataFilePath(), app.settings.databasePassword);
        DataFile::checkFormat(app.dbConnection);
    }
    app.window = std::make_unique<Form4>(app);
    Form4& window = *app.window;
    QObject::connect(&window.context(), &Context::exitRequested, &window,
                     [&app] { Module1::ExitProgram(app); });
    QObject::connect(app.instanceLock.get(), &InstanceLock::raiseRequested, &window,
                     [&window] { bringToFront(window); });
    if (sealed) {
        window.frameLogin->txtLoginName->setFocus();
        window.show();
        return;
    }
    AccountStore& accounts = window.context().accounts();
    const AccountStore::LogonState logon = accounts.logonState();

    switch (chooseRoute(logon.rows, logon.firstTableId, !logon.agreementAccepted)) {
    case Route::Agreement:
        window.frameAgreement->setVisible(true);
        window.frameAgreement->chkAgree->setFocus();
        break;
    case Route::Profile:
        window.show();
        window.frameUserSetUp->setVisible(true);
        window.frameSetUserProfile->setVisible(true);
        window.frameUserSetUp->txtSetUserName->setFocus();
        return;
    case Route::Login:
        window.frameLogin->txtLoginName->setFocus();
        break;
    }
    QCoreApplication::processEvents();

    window.txtLegal->setPlainText(accounts.legalAgreement());
    window.show();
}

} // namespace

void Module1::Main(App& app) {
    if (!claimDataFile(app))
        return;
    try {
        startUp(app);
    } catch (const DbError& error) {
        showStartUpError(error.number(), error.description());
        app.terminate(1);
    } catch (const std::invalid_argument& error) {
        showStartUpError(InvalidArgument, QString::fromStdString(error.what()));
        app.terminate(1);
    }
}

void Module1::ExitProgram(App& app) {
    // A copied user name or password goes with the program; what another program put on the
    // clipboard since is the user's and stays.
    if (app.window)
        app.window->context().clipboard().forget();
    app.dbConnection.close();
    app.terminate(0);
}
