/*
 * Passes a report of a broken picture on as a signal, emitted on the calling thread, through one
 * shared object that its constructor moves to the application's thread if there is one.
 */
#include "ETSignalEmitter.h"

#include <QCoreApplication>
#include <QThread>

ETSignalEmitter* ETSignalEmitter::instance()
{
    // Never destroyed: worker threads may report while the program ends.
    static ETSignalEmitter* const emitter = new ETSignalEmitter();
    return emitter;
}

ETSignalEmitter::ETSignalEmitter()
    : QObject(nullptr)
{
    if (QCoreApplication* app = QCoreApplication::instance(); app && app->thread() != QThread::currentThread())
        moveToThread(app->thread());
}

void ETSignalEmitter::emitSignalImageIsBroken(const QString& absoluteFilePath)
{
    emit imageIsBroken(absoluteFilePath);
}
