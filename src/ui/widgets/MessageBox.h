#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <functional>

// Every message box of the program goes through here: a modal box with an OK button, or a
// question with the buttons it names. Tests install a recorder that sees title and text and
// returns at once.
namespace MessageBox {

inline const QString AppTitle = QStringLiteral("Cofferly2.2");

void show(const QString& text, const QString& title = AppTitle);

// A message about one box (a required field left empty, characters it cannot hold): once it is
// read, the keyboard goes to the box, on the mark where the message names one.
struct AboutBox {
    QString text;
    QWidget* box;
    QString mark = {};
};
void show(const AboutBox& message);
// A question with OK and Cancel; true when the user chose OK. Under a recorder the question is
// recorded like a message and answered with the answer set beforehand (OK unless told).
bool ask(const QString& text, const QString& title = AppTitle);

// A question with buttons of its own, each a standard button with its caption (empty: the
// standard one); the answer is the button chosen. Enter chooses the default button and Escape
// the escape button. Under a recorder the question is recorded like a message and answered with
// the button set beforehand, or else with its default button.
struct Button {
    QMessageBox::StandardButton button;
    QString caption;
};
QMessageBox::StandardButton choose(const QString& text, const QList<Button>& buttons,
                                   QMessageBox::StandardButton defaultButton,
                                   QMessageBox::StandardButton escapeButton,
                                   const QString& title = AppTitle);

void setNextAnswer(bool ok);
void setNextButton(QMessageBox::StandardButton button);
// No answer is set: the next question gets its usual one.
void resetNextAnswer();

using Recorder = std::function<void(const QString& title, const QString& text)>;
void setRecorder(Recorder recorder);

} // namespace MessageBox
