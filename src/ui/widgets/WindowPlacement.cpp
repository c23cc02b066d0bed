/*
 * Sizes a window and then corrects it against the free area of its screen. restore() applies the
 * designed size first, so that it stands when no geometry was kept or the kept one is not
 * accepted.
 */
#include "ui/widgets/WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

void WindowPlacement::fitToScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The title bar and borders, once the desktop has given the window its frame.
    const QSize decoration = window.frameGeometry().size() - window.geometry().size();
    window.resize(window.size().boundedTo(area.size() - decoration));
    const QSize outer = window.size() + decoration;
    const QPoint corner = window.frameGeometry().topLeft();
    // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
    // allow; a window still too large lies at the left or top edge.
    window.move(std::clamp(corner.x(), area.left(),
                           std::max(area.left(), area.right() + 1 - outer.width())),
                std::clamp(corner.y(), area.top(),
                           std::max(area.top(), area.bottom() + 1 - outer.height())));
}

void WindowPlacement::restore(QWidget& window, QSize designed, const QByteArray& kept) {
    window.resize(designed);
    if (!kept.isEmpty())
        window.restoreGeometry(kept);
    fitToScreen(window);
}
