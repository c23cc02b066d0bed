#pragma once

#include <QByteArray>
#include <QSize>

class QWidget;

// Where a window lies on the screen: never larger than the screen's free area (what panels and
// docks leave), wholly on it, at any scale, and for the main window where the user left it.
namespace WindowPlacement {

// Shrinks the window to the free area of its screen where it is larger, and moves it onto it.
void fitToScreen(QWidget& window);

// Gives the window the size it was designed for, or the size and place kept from the last run,
// and then fits it to the screen as it is now.
void restore(QWidget& window, QSize designed, const QByteArray& kept);

} // namespace WindowPlacement
