#pragma once

#include <QStringList>

class QWidget;
class TestApp;

// The screens a user meets, each reached as the user reaches it, in a window that is shown and
// active. open() gives the window that shows the screen: the main window, or the delete
// question.
namespace Screens {

QStringList names();
QWidget& open(TestApp& test, const QString& name);

} // namespace Screens
