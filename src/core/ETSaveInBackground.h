#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <mutex>

class ETBackgroundJobSaveInBackground;
class ETRestoreCopySource;

// Saves a restore copy of the project open in the editor at an interval of
// minutes: the GUI thread takes a copy of the document, a worker writes it.
class ETSaveInBackground : public QObject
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

    bool isTimerActive() const { return m_timer.isActive(); }
    int timerInterval() const { return m_timer.interval(); }
    // The save job still outstanding, null when none.
    ETBackgroundJobSaveInBackground* outstandingJob();

    // The restore folder the preferences name now.
    QString restoreFolder() const;

public slots:
    // Queues one save job for the editor's document (none while a job is
    // still outstanding or no document is open).
    void onTimer();
    // Reached through a queued connection: records a written copy and frees
    // the job.
    void jobDone();

private:
    QTimer m_timer;
    std::mutex m_mutex;                                   // guards m_job
    ETBackgroundJobSaveInBackground* m_job = nullptr;
    std::function<Settings()> m_settings;
    std::function<ETRestoreCopySource*()> m_document;
    std::function<void(const QString&)> m_recorder;
};
