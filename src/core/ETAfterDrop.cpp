/*
 * Posts work as a queued call to the context object, or to the application object when no context
 * is given.
 */
#include "ETAfterDrop.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <utility>

void ETAfterDrop::run(QObject* context, std::function<void()> work)
{
    if (!work)
        return;
    QObject* receiver = context ? context : QCoreApplication::instance();
    if (!receiver)
        return;
    QMetaObject::invokeMethod(receiver, std::move(work), Qt::QueuedConnection);
}
