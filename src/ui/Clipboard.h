#pragma once

#include <QString>

namespace Clipboard {

// Replaces whatever the clipboard holds with the text, marked as a secret so that desktop
// clipboard managers keep it out of their history.
void putSecret(const QString& text);

// Empties the clipboard, whatever it holds and whoever put it there.
void clear();

} // namespace Clipboard
