/*
 * Turns input events anywhere in the application into the inputSeen() signal by way of an event
 * filter that lives as long as the object. An event passed on from a control to its parent is
 * filtered again, so one key press can give several signals.
 */
#include "ui/window/ActivityFilter.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

bool isInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}

} // namespace

ActivityFilter::ActivityFilter(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("activityFilter"));
    QCoreApplication::instance()->installEventFilter(this);
}

ActivityFilter::~ActivityFilter() {
    // The application object may already be gone when this one is destroyed.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

// The event goes on to its control unchanged.
bool ActivityFilter::eventFilter(QObject* watched, QEvent* event) {
    if (isInput(*event))
        emit inputSeen();
    return QObject::eventFilter(watched, event);
}
