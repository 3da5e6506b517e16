#include "ETWaitCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>

ETWaitCursor::ETWaitCursor(bool wanted)
    : m_shown(wanted && canShow())
{
    if (m_shown)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

ETWaitCursor::~ETWaitCursor()
{
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}

bool ETWaitCursor::canShow()
{
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return application && QThread::currentThread() == application->thread();
}
