#pragma once

#include <functional>

class QPushButton;
class QWidget;

// How a book's open editor is left. Enter in it presses its Save; Escape in it runs its Cancel
// and puts the keyboard back in the list; leaving its section while it holds typing that no
// save has written asks whether to save it, discard it (Cancel) or stay (Escape stays).
class EditorExit {
  public:
    EditorExit(QWidget& editor, QWidget& list, QPushButton& save, std::function<void()> cancel,
               std::function<bool()> unsaved);

    // True when the section may be left: nothing was unsaved, or it was saved or discarded.
    bool mayLeave() const;

  private:
    QPushButton& save_;
    std::function<void()> cancel_;
    std::function<bool()> unsaved_;
};
