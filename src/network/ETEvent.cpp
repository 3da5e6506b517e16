/*
 * Hands a heap-allocated event to its receiver's event queue, or deletes it when there is no
 * receiver.
 */
#include "ETEvent.h"

#include <QCoreApplication>
#include <QDebug>

ETEvent::ETEvent(int type)
    : QEvent(QEvent::Type(type))
{
}

ETEvent::~ETEvent() = default;

void ETEvent::post(QObject* receiver)
{
    if (receiver) {
        QCoreApplication::postEvent(receiver, this);
        return;
    }
    qWarning("no receiver for event %d", int(type()));
    delete this;
}
