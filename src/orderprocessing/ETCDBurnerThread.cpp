/*
 * A setup call chooses the step and stores its arguments, and run() then carries it out and leaves
 * 1 or 0 as the result. Setup must therefore come before start().
 */
#include "ETCDBurnerThread.h"

#include "ETCDBurner.h"
#include "ETLogInfo.h"

ETCDBurnerThread::ETCDBurnerThread(ETCDBurner* burner)
    : m_burner(burner)
{
}

ETCDBurnerThread::~ETCDBurnerThread() = default;

void ETCDBurnerThread::setupBurn(const QString& sourceDir, const QString& target)
{
    m_mode = Mode::Burn;
    m_sourceDir = sourceDir;
    m_target = target;
}

void ETCDBurnerThread::setupFinish(const QString& target, int value)
{
    m_mode = Mode::Finish;
    m_target = target;
    m_value = value;
}

void ETCDBurnerThread::run()
{
    if (!m_burner) {
        setResult(0);
        return;
    }
    if (m_mode == Mode::Burn) {
        setResult(m_burner->burn(m_sourceDir, m_target) ? 1 : 0);
        return;
    }
    setResult(m_burner->finishBurn(m_target, m_value) ? 1 : 0);
    // The result is already set, so the outcome of this wait cannot change it.
    m_burner->waitUntilReady(120);
}

void ETCDBurnerThread::cancel()
{
    ETThread::cancel();
    logInfo(QStringLiteral("ETCDBurnerThread::cancel()"));
    if (m_burner)
        m_burner->cancel();
}
