#pragma once

#include <QString>
#include <functional>

// Every message box of the program goes through here: a modal box with an OK button.
// Tests install a recorder that sees title and text and returns at once.
namespace MessageBox {

inline const QString AppTitle = QStringLiteral("Cofferly2.2");

void show(const QString& text, const QString& title = AppTitle);
// A question with OK and Cancel; true when the user chose OK. Under a recorder the question is
// recorded like a message and answered with the answer set beforehand (OK unless told).
bool ask(const QString& text, const QString& title = AppTitle);
void setNextAnswer(bool ok);

using Recorder = std::function<void(const QString& title, const QString& text)>;
void setRecorder(Recorder recorder);

} // namespace MessageBox
