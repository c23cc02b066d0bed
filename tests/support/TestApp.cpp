/*
 * Builds an App on a temporary folder and drives it through its real entry point. The constructor
 * swaps in the test doubles and creates the data file, so tests can add rows or seal the file
 * before start() runs Main. The helpers that write open their own short-lived connections and
 * leave the program's own one alone.
 */
#include "TestApp.h"

#include "cipher/basBlowfishFns.h"
#include "data/books/AccountStore.h"
#include "data/books/EncryptedField.h"
#include "data/db/DataFile.h"
#include "data/db/DbConnection.h"
#include "ui/start/InstanceLock.h"
#include "ui/start/LoginFrame.h"
#include "ui/start/Module1.h"
#include "ui/window/Form4.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

namespace {

QtMessageHandler previousHandler = nullptr;

// A control name that matches no control is a fault of the program: the test stops on it.
void failOnMissingControls(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (previousHandler)
        previousHandler(type, context, message);
    if (type == QtCriticalMsg && message.startsWith(QLatin1String("no control named")))
        std::abort();
}

} // namespace

TestApp::TestApp() {
    // The static runs the installation once per process. A second one would return this very
    // handler as previousHandler, and the first message would then recurse without end.
    static const bool installed = [] {
        previousHandler = qInstallMessageHandler(failOnMissingControls);
        return true;
    }();
    Q_UNUSED(installed);
    app.folder = dir_.path();
    app.sealProfile = SealedFile::light();
    auto presenter = std::make_unique<RecordingPresenter>();
    // The raw pointer is taken before the move, since app owns the presenter afterwards.
    previews = presenter.get();
    app.previewPresenter = std::move(presenter);
    app.terminate = [this](int code) {
        // The first exit code wins; later calls leave it as it is.
        if (!exitCode)
            exitCode = code;
    };
    DataFile::make(app.dataFilePath(), app.settings.databasePassword);
}

TestApp::~TestApp() {
    // dir_ is declared after app and so is destroyed before it. The connection must be closed
    // here, or the folder would be removed with its data file still open.
    app.window.reset();
    app.dbConnection.close();
    app.instanceLock.reset();
}

QByteArray TestApp::dataFileBytes() const {
    QFile file(dataFilePath());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void TestApp::execute(const QString& sql, const QVariantList& params) {
    DbConnection db;
    db.open(dataFilePath(), app.settings.databasePassword);
    db.execute(sql, params);
}

void TestApp::addAccount(const QString& user, const QString& password, const QString& email) {
    // The key is stored in the same row as the sealed password, because without it the password
    // could not be decrypted again.
    const QByteArray key = TextToKeyBytes(randomKeyString(), app.codePage);
    const QString stored = EncryptedField::seal(password, key, app.codePage);
    execute(QStringLiteral("UPDATE tblLogonInfo SET z_download_date = ? WHERE table_id = 1"),
            {QStringLiteral("2026-01-01T10:00:00")});
    execute(QStringLiteral(
                "INSERT INTO tblLogonInfo (z_uid, z_combo, z_key_combo, z_email) VALUES (?,?,?,?)"),
            {user, stored, key, email});
}

void TestApp::seal(const QString& password) {
    DbConnection db;
    db.open(dataFilePath(), app.settings.databasePassword);
    AccountStore accounts(db, app.codePage, randomKeyString, app.sealProfile);
    if (!accounts.seal(password))
        qFatal("the account refused its own password");
}

Form4& TestApp::start() {
    Module1::Main(app);
    return *app.window;
}

Form4& TestApp::startLoggedIn(const QString& user, const QString& password) {
    addAccount(user, password);
    Form4& form = start();
    form.frameLogin->txtLoginName->setText(user);
    form.frameLogin->txtLoginPass->setText(password);
    QTest::mouseClick(form.frameLogin->cmdLogin, Qt::LeftButton);
    return form;
}
