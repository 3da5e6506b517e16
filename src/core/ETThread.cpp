#include "ETThread.h"

#include "ETPlatformIndependent.h"
#include "ETThreadSanitizer.h"

#include <QCoreApplication>

ETThread::ETThread(QObject* parent)
    : QThread(parent)
{
    // Emitted on the thread itself once its body has returned.
    connect(this, &QThread::finished, this, [this] { ETThreadSanitizer::release(this); }, Qt::DirectConnection);
}

ETThread::~ETThread() = default;

bool ETThread::isCancelled()
{
    std::scoped_lock lock(m_mutex);
    return m_cancelled;
}

void ETThread::waitWithEvents()
{
    while (isRunning()) {
        QCoreApplication::processEvents();
        ETPlatformIndependent::msleep(10);
    }
    ETThreadSanitizer::wait(this);
    // What the body posted to the window in its last moments (a notice, a
    // progress step) is still queued once isRunning() turned false: handle it
    // now, so that "ended" means everything the thread asked of the window
    // was handled, here and not later in another context.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void ETThread::cancel()
{
    qWarning("#### ETThread::cancel() ####");
    std::scoped_lock lock(m_mutex);
    m_cancelled = true;
    emit threadCancelled(true);
}
