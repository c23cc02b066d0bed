#pragma once

#include <QString>
#include <functional>

// Every choice of a file to write or read goes through here: the platform's file dialog.
// Tests install a script that answers at once, as the message box recorder does for messages.
namespace FileChooser {

enum class Purpose { Save, Open };

// The path the user chose, or an empty text when they cancelled. A save asks before it
// replaces an existing file.
QString choose(Purpose purpose, const QString& caption, const QString& suggestedPath,
               const QString& filter);

using Script =
    std::function<QString(Purpose purpose, const QString& caption, const QString& suggestedPath)>;
void setScript(Script script);

} // namespace FileChooser
