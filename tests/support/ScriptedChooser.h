/*
 * Scripts FileChooser through a callback that logs the purpose and suggested path of each question
 * before it returns answer_.
 */
#pragma once

#include "ui/manage/FileChooser.h"

#include <QList>
#include <QString>
#include <QStringList>

// Answers the file dialogs with the given path while it lives, and counts the questions.
class ScriptedChooser {
  public:
    // The callback holds this object's address, so answer() counts from the next question on, and
    // a copy would not receive the questions; hence copying is deleted.
    explicit ScriptedChooser(QString answer) : answer_(std::move(answer)) {
        FileChooser::setScript(
            [this](FileChooser::Purpose purpose, const QString&, const QString& suggested) {
                purposes << purpose;
                suggestions << suggested;
                return answer_;
            });
    }
    ~ScriptedChooser() { FileChooser::setScript({}); }
    ScriptedChooser(const ScriptedChooser&) = delete;
    ScriptedChooser& operator=(const ScriptedChooser&) = delete;
    void answer(const QString& path) { answer_ = path; }

    QList<FileChooser::Purpose> purposes;
    QStringList suggestions;

  private:
    QString answer_;
};
