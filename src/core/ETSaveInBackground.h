#pragma once

#include "ETQuitHandler.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <mutex>

class ETBackgroundJobSaveInBackground;
class ETProjectFileLock;
class ETRestoreCopySource;

// Saves a restore copy of the project open in the editor at an interval of
// minutes: the GUI thread takes a copy of the document, a worker writes it.
// The timer runs again after each tick, so that a product shown on one
// spread for a long time (a gift) gets a fresh copy at every interval.
// The copy is "restore.<suffix>", locked for this run; while another running
// copy of the program holds that one, or a killed one left its lock there,
// "restore-2.<suffix>" and so on: two copies never write over each other's
// restore copy, and the next run keeps a killed run's copy.
class ETSaveInBackground : public QObject, public ETQuitHandler
{
    Q_OBJECT
public:
    // The general preferences of the background save.
    struct Settings
    {
        bool enabled = false;          // "saveInBackround"
        int intervalMinutes = 15;      // "saveInBackgroundValue"
        QString folder;                // "saveInBackgroundFolder"; empty: home + "/restore"
    };

    // The one object of the program, created on first use on the GUI thread.
    static ETSaveInBackground* instance();

    explicit ETSaveInBackground(QObject* parent = nullptr);
    ~ETSaveInBackground() override;

    // Where the preferences come from (default: the defaults above).
    void setSettingsProvider(std::function<Settings()> provider);
    // The document open in the editor, null when none (default: none).
    void setDocumentProvider(std::function<ETRestoreCopySource*()> provider);
    // Records a written restore copy in the list of background saves
    // (default: nothing). Called on the GUI thread.
    void setRestoreCopyRecorder(std::function<void(const QString& file)> recorder);

    // Starts the timer when saving in background is on and the timer is idle.
    void startIfEnabled();
    // The preferences of the background save changed: the timer starts again
    // with them (or stops when saving in background is off now).
    void settingsChanged();
    // The length of one minute of the interval in milliseconds (60000; tests
    // shorten it).
    void setMinuteLength(int milliseconds);

    bool isTimerActive() const { return m_timer.isActive(); }
    int timerInterval() const { return m_timer.interval(); }
    // The save job still outstanding, null when none.
    ETBackgroundJobSaveInBackground* outstandingJob();

    // The restore folder the preferences name now.
    QString restoreFolder() const;
    // Whether the base name is one the restore copies take in the restore
    // folder ("restore", "restore-2" ... "restore-99"; letters of either case).
    static bool isRestoreCopyBaseName(const QString& baseName);

    // The program quits: the timer stops and the restore copy's lock goes.
    void quitHook() override;

public slots:
    // Queues one save job for the editor's document (none while a job is
    // still outstanding or no document is open), then starts the timer for
    // the next interval.
    void onTimer();
    // Reached through a queued connection: records a written copy and frees
    // the job.
    void jobDone();

private:
    // The most restore copies the folder holds side by side, one a run.
    static constexpr int MaxRestoreCopies = 99;

    void queueSave();
    // The base name of this run's restore copy in the folder ("restore",
    // "restore-2", ...), its lock taken when the folder allows one; empty
    // when every name is another run's.
    QString restoreBaseName(const QString& folder, const QString& suffix);

    QTimer m_timer;
    int m_minuteLength = 60000;
    std::mutex m_mutex;                                   // guards m_job
    ETBackgroundJobSaveInBackground* m_job = nullptr;
    std::function<Settings()> m_settings;
    std::function<ETRestoreCopySource*()> m_document;
    std::function<void(const QString&)> m_recorder;
    std::unique_ptr<ETProjectFileLock> m_restoreLock;
    QString m_restoreBaseName;
};
