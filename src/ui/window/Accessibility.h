#pragma once

#include <QString>

class QWidget;

// What a screen reader says for the window's controls. A box is named by the caption of the
// label that names it (the label's buddy), a button by its caption, a list by the caption of
// its section; captions drawn with arrows or dashes are read as their words only.
namespace Accessibility {

// The words of a caption: no mnemonic marks, no runs of dashes or arrows, no trailing colon.
QString plainCaption(const QString& caption);

// Names every box, list and button below the window that has no name of its own yet.
void nameControls(QWidget& window);

} // namespace Accessibility
