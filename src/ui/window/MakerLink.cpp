#include "ui/window/MakerLink.h"

#include "net/WebAddress.h"
#include "ui/start/AppServices.h"
#include "ui/widgets/Colors.h"
#include "ui/widgets/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {
// Just below the section area, its right edge in line with the sections' right edge.
constexpr int RightTwips = 2520 + 8430;
constexpr int TopTwips = 4500;
constexpr int HeightTwips = 255;
} // namespace

MakerLink::MakerLink(AppServices& services, QWidget* parent)
    : QLabel(services.settings.makerWebAddress, parent), services_(services) {
    setObjectName(QStringLiteral("Label48"));
    setTextFormat(Qt::PlainText);
    Colors::setForeColor(this, Colors::Blue);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::WhatsThisCursor); // the arrow with a question mark
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(text());
    setAccessibleDescription(tr("Opens the maker's web site in your browser"));
    setToolTip(accessibleDescription());
    const int width = sizeHint().width();
    const QRect band = Twips::rect(0, TopTwips, RightTwips, HeightTwips);
    setGeometry(band.right() + 1 - width, band.top(), width, band.height());
}

// The address is the setting; only a web address is handed on, and a failure to open it
// leaves the window as it is.
void MakerLink::Label48_Click() {
    WebAddress::open(services_.opener(), services_.settings.makerWebAddress);
}

void MakerLink::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Label48_Click();
    QLabel::mouseReleaseEvent(event);
}

void MakerLink::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        Label48_Click();
        return;
    }
    QLabel::keyPressEvent(event);
}

// A label shows no focus of its own; the keyboard user must see where Enter goes.
void MakerLink::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}
