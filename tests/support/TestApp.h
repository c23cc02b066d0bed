#pragma once

#include "MessageRecorder.h"
#include "RecordingPresenter.h"
#include "ui/start/App.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <optional>

class Form4;

// A run of the program against a data file of its own in a temporary folder, made with the same
// code that makes the supplied file. The terminator records the exit instead of ending the test.
class TestApp {
  public:
    TestApp();
    ~TestApp();

    App app;
    MessageRecorder messages;
    // What the previews would show. A test that wants the real preview windows replaces
    // app.previewPresenter before the start; this then points nowhere.
    RecordingPresenter* previews = nullptr;
    std::optional<int> exitCode;

    QString folder() const { return dir_.path(); }
    QString dataFilePath() const { return app.dataFilePath(); }
    QByteArray dataFileBytes() const;

    // Writes to the data file through a connection of its own (before Main, or beside it).
    void execute(const QString& sql, const QVariantList& params = {});
    // Adds the account row as the first run does: the password encrypted under a fresh key.
    void addAccount(const QString& user, const QString& password,
                    const QString& email = QStringLiteral("me@example.org"));

    // Seals the data file with the account's password, as the credentials panel does, through a
    // connection of its own (before Main). Tests seal with the light costs.
    void seal(const QString& password);

    // Starts the program and, on the login route, logs in.
    Form4& start();
    Form4& startLoggedIn(const QString& user = QStringLiteral("alice"),
                         const QString& password = QStringLiteral("Secret1"));

  private:
    QTemporaryDir dir_;
};
