#pragma once

#include <QString>

namespace Clipboard {

// Empties the clipboard, whatever it holds and whoever put it there.
void clear();

} // namespace Clipboard
