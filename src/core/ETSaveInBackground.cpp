#include "ETSaveInBackground.h"

#include "ETBackgroundJobManager.h"
#include "ETBackgroundJobSaveInBackground.h"
#include "ETPlatformIndependent.h"
#include "ETProjectFileLock.h"
#include "ETRestoreCopySource.h"
#include "ETRestoreSnapshot.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

ETSaveInBackground* ETSaveInBackground::instance()
{
    // Never deleted: its timer and a queued job may outlive the event loop.
    static ETSaveInBackground* saver = [] {
        auto* made = new ETSaveInBackground();
        ETQuitHandler::registerHandler(made);
        return made;
    }();
    return saver;
}

void ETSaveInBackground::quitHook()
{
    // A program that quits leaves no lock: its restore copy may be replaced
    // by the next run's.
    m_timer.stop();
    m_restoreLock.reset();
}

ETSaveInBackground::ETSaveInBackground(QObject* parent)
    : QObject(parent)
    , m_settings([] { return Settings(); })
    , m_document([]() -> ETRestoreCopySource* { return nullptr; })
    , m_recorder([](const QString&) {})
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ETSaveInBackground::onTimer);
}

ETSaveInBackground::~ETSaveInBackground()
{
    // A job still queued or running is left alone: a worker may yet reach it.
    std::scoped_lock lock(m_mutex);
    if (m_job) {
        disconnect(m_job, nullptr, this, nullptr);
        m_job->markCancelled();
    }
}

void ETSaveInBackground::setSettingsProvider(std::function<Settings()> provider)
{
    m_settings = std::move(provider);
}

void ETSaveInBackground::setDocumentProvider(std::function<ETRestoreCopySource*()> provider)
{
    m_document = std::move(provider);
}

void ETSaveInBackground::setRestoreCopyRecorder(std::function<void(const QString&)> recorder)
{
    m_recorder = std::move(recorder);
}

void ETSaveInBackground::startIfEnabled()
{
    const Settings settings = m_settings();
    if (!settings.enabled || m_timer.isActive())
        return;
    m_timer.setInterval(settings.intervalMinutes * m_minuteLength);
    m_timer.start();
}

void ETSaveInBackground::settingsChanged()
{
    m_timer.stop();
    startIfEnabled();
}

void ETSaveInBackground::setMinuteLength(int milliseconds)
{
    m_minuteLength = milliseconds > 0 ? milliseconds : 60000;
}

ETBackgroundJobSaveInBackground* ETSaveInBackground::outstandingJob()
{
    std::scoped_lock lock(m_mutex);
    return m_job;
}

QString ETSaveInBackground::restoreFolder() const
{
    const QString folder = m_settings().folder;
    if (!folder.isEmpty())
        return folder;
    return ETPlatformIndependent::instance()->homeDir() + QStringLiteral("/restore");
}

bool ETSaveInBackground::isRestoreCopyBaseName(const QString& baseName)
{
    const QString restore = QStringLiteral("restore");
    if (!baseName.startsWith(restore, Qt::CaseInsensitive))
        return false;
    if (baseName.size() == restore.size())
        return true;
    if (baseName.at(restore.size()) != QLatin1Char('-'))
        return false;
    bool isNumber = false;
    const QString digits = baseName.mid(restore.size() + 1);
    const int number = digits.toInt(&isNumber);
    return isNumber && digits == QString::number(number) && number >= 2 && number <= MaxRestoreCopies;
}

void ETSaveInBackground::onTimer()
{
    queueSave();
    // The next copy follows after the next interval, also while the user
    // stays on one spread.
    startIfEnabled();
}

void ETSaveInBackground::queueSave()
{
    ETRestoreCopySource* document = m_document();
    if (!document)
        return;

    std::scoped_lock lock(m_mutex);
    if (m_job)
        return;   // the previous save is still outstanding: this tick is dropped

    std::unique_ptr<ETRestoreSnapshot> snapshot = document->createRestoreSnapshot();
    if (!snapshot)
        return;

    const QString folder = restoreFolder();
    const QString suffix = document->projectFileSuffix();
    const QString baseName = restoreBaseName(folder, suffix);
    if (baseName.isEmpty())
        return;
    m_job = new ETBackgroundJobSaveInBackground(std::move(snapshot), folder, suffix, baseName);
    // Queued also when the job is run on this thread, so that the job is
    // never freed while its execute() is still on the stack.
    connect(m_job, &ETBackgroundJob::jobDone, this, &ETSaveInBackground::jobDone, Qt::QueuedConnection);
    // Lock order: this object's mutex, then the global job mutex.
    ETBackgroundJobManager::instance(true)->addJob(m_job);
}

QString ETSaveInBackground::restoreBaseName(const QString& folder, const QString& suffix)
{
    const auto fileOf = [&](const QString& base) {
        return QFileInfo(folder + QLatin1Char('/') + base + QLatin1Char('.') + suffix);
    };
    if (m_restoreLock && m_restoreLock->projectPath() == QDir::cleanPath(fileOf(m_restoreBaseName).absoluteFilePath()))
        return m_restoreBaseName;
    m_restoreLock.reset();
    // Empty while every name is taken: no copy then rather than one over
    // another run's.
    m_restoreBaseName.clear();
    for (int number = 1; number <= MaxRestoreCopies; ++number) {
        const QString base = number == 1 ? QStringLiteral("restore") : QStringLiteral("restore-%1").arg(number);
        // A lock beside a copy is another running program's, or was left by
        // one that was killed: that copy may be all that is left of its
        // work, and stays for the user to open.
        if (QFileInfo::exists(ETProjectFileLock::lockFileName(fileOf(base))))
            continue;
        auto lock = std::make_unique<ETProjectFileLock>(fileOf(base));
        const ETProjectFileLock::Result result = lock->tryLock();
        if (result == ETProjectFileLock::Result::HeldElsewhere)
            continue;
        m_restoreBaseName = base;
        // No lock where the folder is still to be made: the next copy takes it.
        if (result == ETProjectFileLock::Result::Locked)
            m_restoreLock = std::move(lock);
        break;
    }
    return m_restoreBaseName;
}

void ETSaveInBackground::jobDone()
{
    ETBackgroundJobSaveInBackground* job = nullptr;
    {
        std::scoped_lock lock(m_mutex);
        job = m_job;
        m_job = nullptr;
    }
    if (!job)
        return;
    // The worker posts jobDone moments before it leaves the job for good.
    while (!job->executionEnded())
        QThread::yieldCurrentThread();
    if (job->succeeded())
        m_recorder(job->fileName());
    delete job;
}
