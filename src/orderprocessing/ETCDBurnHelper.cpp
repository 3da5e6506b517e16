/*
 * Drives a burner through two blocking steps, burn and finish, each on a fresh ETCDBurnerThread
 * that runStep starts, waits for and deletes. The calling thread handles events during a step, so
 * slots can run before burn() or finishBurn() returns. Without a burner every step reports false.
 */
#include "ETCDBurnHelper.h"

#include "ETApplicationConfig.h"
#include "ETCDBurner.h"
#include "ETCDBurnerThread.h"
#include "ETImageDiskHandlingPool.h"

#include <memory>

ETCDBurnHelper::ETCDBurnHelper(ETCDBurner* burner)
    : m_burner(burner)
{
}

ETCDBurnHelper::~ETCDBurnHelper() = default;

bool ETCDBurnHelper::prepare(QObject* receiver, int speed)
{
    if (!m_burner)
        return false;
    m_burner->setWriteSpeed(speed);
    // The speed is already set here, so having no receiver still counts as success.
    if (!receiver)
        return true;
    // These connections add up: a second prepare() with the same receiver would run each slot
    // twice per signal.
    connect(m_burner, SIGNAL(progress(int)), receiver, SLOT(setProgress(int)));
    connect(m_burner, SIGNAL(beginAction(uint)), receiver, SLOT(beginAction(uint)));
    connect(m_burner, SIGNAL(endAction(uint)), receiver, SLOT(endAction(uint)));
    connect(m_burner, SIGNAL(beginBurn()), receiver, SLOT(beginBurn()));
    connect(m_burner, SIGNAL(endBurn()), receiver, SLOT(endBurn()));
    return true;
}

QString ETCDBurnHelper::imageTarget() const
{
    if (m_burner && m_burner->writesImageOnly())
        return m_burner->targetPath();
    return ETImageDiskHandlingPool::instance()->orderFolder().absoluteFilePath(
        ETApplicationConfig::instance()->orderCDImageName());
}

bool ETCDBurnHelper::burn(const QString& sourceDir, const QString& target)
{
    if (!m_burner)
        return false;
    auto* thread = new ETCDBurnerThread(m_burner);
    thread->setupBurn(sourceDir, target);
    return runStep(thread);
}

bool ETCDBurnHelper::finishBurn(const QString& target)
{
    if (!m_burner)
        return false;
    auto* thread = new ETCDBurnerThread(m_burner);
    thread->setupFinish(target, 0);
    return runStep(thread);
}

bool ETCDBurnHelper::writesImageOnly() const
{
    return m_burner && m_burner->writesImageOnly();
}

bool ETCDBurnHelper::runStep(ETCDBurnerThread* thread)
{
    std::unique_ptr<ETCDBurnerThread> owned(thread);
    m_thread = thread;
    thread->start(QThread::InheritPriority);
    thread->waitWithEvents();
    // A QThread must not be destroyed while it runs, so this makes sure run() has returned before
    // the owner deletes it.
    thread->wait();
    m_thread = nullptr;
    // Read while the thread object still exists; it is deleted on return.
    return thread->result() != 0;
}
