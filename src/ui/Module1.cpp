/*
 * Starts the program and ends it. Start-up sets the code page, checks the cipher tables, opens the
 * database and builds the window, then lets the stored logon state pick the first screen:
 * agreement, profile set-up or login. A database error or an invalid argument on the way is shown
 * to the user and terminates with code 1, while a normal exit uses 0.
 */
#include "Module1.h"

#include "AgreementFrame.h"
#include "App.h"
#include "Clipboard.h"
#include "Context.h"
#include "Form4.h"
#include "LoginFrame.h"
#include "MessageBox.h"
#include "UserSetUpFrame.h"
#include "cipher/CodePage.h"
#include "cipher/basBlfArrays.h"
#include "data/DbError.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A setting the program cannot use (an unknown code page).
constexpr int InvalidArgument = 5;

void showStartUpError(int number, const QString& description) {
    // The description is filled in last, so a percent sign in it is not taken for a place marker.
    MessageBox::show(QStringLiteral("Error # = %1 - Error Desc = %2").arg(number).arg(description),
                     QStringLiteral("Error"));
}

enum class Route { Agreement, Profile, Login };

// One row with id 1 and a null date gives Agreement; one row with a date gives Profile, whatever
// its id. No rows, two rows, or one row with id 7 and a null date all give Login.
Route chooseRoute(qsizetype rows, qint64 tableId, bool downloadDateNull) {
    if (rows == 1 && tableId == 1 && downloadDateNull)
        return Route::Agreement;
    if (rows == 1 && !downloadDateNull)
        return Route::Profile;
    return Route::Login;
}

void startUp(App& app) {
    app.codePage = CodePage::named(app.settings.codePage);
    for (const QString& zeroEntry : BlowfishInitTables())
        MessageBox::show(zeroEntry);
    app.dbConnection.open(app.dataFilePath(), app.settings.databasePassword);
    // The account store is reached through the window's context, so the window has to exist before
    // the logon state can be read.
    app.window = std::make_unique<Form4>(app);
    Form4& window = *app.window;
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
        // Leaves early: the window is already shown, and the legal text is not loaded on this
        // route.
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
    Clipboard::clear();
    app.dbConnection.close();
    app.terminate(0);
}
