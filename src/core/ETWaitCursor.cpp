/*
 * Pairs each override cursor set with one restore. m_shown, settled once in the constructor,
 * decides whether the destructor undoes anything, and an atomic counter keeps pace for readers on
 * other threads.
 */
#include "ETWaitCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>

#include <atomic>

namespace {

std::atomic<int> g_waitCursorsShown{0};

} // namespace

ETWaitCursor::ETWaitCursor(bool wanted)
    : m_shown(wanted && canShow())
{
    if (m_shown) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        g_waitCursorsShown.fetch_add(1);
    }
}

ETWaitCursor::~ETWaitCursor()
{
    if (m_shown) {
        g_waitCursorsShown.fetch_sub(1);
        QGuiApplication::restoreOverrideCursor();
    }
}

int ETWaitCursor::shownCount()
{
    return g_waitCursorsShown.load();
}

bool ETWaitCursor::canShow()
{
    // The cast gives null both without an application and for a console one.
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return application && QThread::currentThread() == application->thread();
}
