#pragma once

#include <QApplication>
#include <QCursor>

// The busy pointer for as long as a step takes that the user waits for (a key derived from a
// password, a data file re-keyed), so that most of a second without an answer does not look like
// a click that was lost.
class WaitCursor {
  public:
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
