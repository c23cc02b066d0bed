#pragma once

struct App;

// Start-up and shutdown.
namespace Module1 {

// Opens the data file, chooses the first screen (agreement, profile or login) and shows the
// main window. Any failure shows the start-up error message and ends the program.
void Main(App& app);

// The one way out: takes a copied user name or password off the clipboard (only while it is
// still there), closes the data file and ends the program.
void ExitProgram(App& app);

} // namespace Module1
