/*
 * Starts the program and ends it. Start-up sets the code page, opens the database, reads the logon
 * table and from that decides which frame the new window presents. Failures of the database or of
 * a setting end in a message and termination. Leaving the program clears the clipboard and closes
 * the database first.
 */
#include "Module1.h"

#include "AgreementFrame.h"
#include "App.h"
#include "Clipboard.h"
#include "DbError.h"
#include "Form4.h"
#include "MessageBox.h"
#include "Recordset.h"
#include "UserSetUpFrame.h"
#include "cipher/CodePage.h"

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>

namespace {

// A setting the program cannot use (an unknown code page).
constexpr int InvalidArgument = 5;

void showStartUpError(int number, const QString& description) {
    MessageBox::show(QStringLiteral("Error # = %1 - Error Desc = %2").arg(number).arg(description),
                     QStringLiteral("Error"));
}

enum class Route { Agreement, Profile, Login };

// Login is the fallback: it covers any row count other than one, and a single row with a Null date
// whose table_id is not 1. So (1, 1, true) gives Agreement, (1, 1, false) gives Profile and (2, 1,
// true) gives Login.
Route chooseRoute(qsizetype rows, qint64 tableId, bool downloadDateNull) {
    if (rows == 1 && tableId == 1 && downloadDateNull)
        return Route::Agreement;
    if (rows == 1 && !downloadDateNull)
        return Route::Profile;
    return Route::Login;
}

void startUp(App& app) {
    // Comes first so that an unknown code page name throws before the database is opened.
    app.codePage = CodePage::named(app.settings.codePage);
    app.dbConnection.open(app.dataFilePath(), app.settings.databasePassword);
    Recordset logon(app.dbConnection, QStringLiteral("SELECT * FROM tblLogonInfo"));
    const qsizetype rows = logon.recordCount();
    const qint64 tableId = logon.integer(QStringLiteral("table_id"));
    const bool downloadDateNull = logon.isNull(QStringLiteral("z_download_date"));

    app.window = std::make_unique<Form4>(app);
    Form4& window = *app.window;
    switch (chooseRoute(rows, tableId, downloadDateNull)) {
    case Route::Agreement:
        window.frameAgreement->setVisible(true);
        break;
    case Route::Profile:
        // This route shows the window itself and returns, so the legal text below is not loaded
        // for it.
        window.show();
        window.frameUserSetUp->setVisible(true);
        window.frameSetUserProfile->setVisible(true);
        return;
    case Route::Login:
        break;
    }
    // Handles events already waiting before the legal text is read and the window shown.
    QCoreApplication::processEvents();

    Recordset legal(app.dbConnection, QStringLiteral("SELECT * FROM tblLegal"));
    window.txtLegal->setPlainText(legal.text(QStringLiteral("z_legal_agreement")));
    window.show();
}

} // namespace

// Database errors show their own number, and an invalid setting shows InvalidArgument. Exceptions
// of other types pass on to the caller.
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

// The clipboard is cleared because a copied user name or password could otherwise outlive the
// program. The code 0 marks a normal end, against 1 after a failed start.
void Module1::ExitProgram(App& app) {
    Clipboard::clear();
    app.dbConnection.close();
    app.terminate(0);
}
