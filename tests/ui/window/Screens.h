#pragma once

#include <QStringList>

class Form4;
class QWidget;
class TestApp;

// The screens a user meets, each reached as the user reaches it, in a window that is shown and
// active. open() gives the window that shows the screen: the main window, or the delete
// question.
namespace Screens {

QStringList names();
QWidget& open(TestApp& test, const QString& name);

// One record in every book, its every field "Entry" (the passwords' user name "bob" and
// password "hunter2", a note's date empty), and the lists reloaded.
void addRecords(Form4& form);

} // namespace Screens
