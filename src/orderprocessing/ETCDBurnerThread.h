// Runs one step of a CD burner on a thread of its own, so that the GUI
// keeps handling events (and the burner's signals) while the step lasts:
// burn (build the image, or write the target) or finish (burn the image to
// the disc, then wait until the drive is ready again).
#pragma once

#include "ETThread.h"

#include <QString>

class ETCDBurner;

class ETCDBurnerThread : public ETThread
{
    Q_OBJECT

public:
    // The burner is not owned.
    explicit ETCDBurnerThread(ETCDBurner* burner);
    ~ETCDBurnerThread() override;

    void setupBurn(const QString& sourceDir, const QString& target);
    void setupFinish(const QString& target, int value);

public slots:
    // The thread's cancel, a log line, then the burner's cancel.
    void cancel() override;

protected:
    void run() override;

private:
    enum class Mode { Burn, Finish };

    ETCDBurner* const m_burner;
    Mode m_mode = Mode::Burn;
    QString m_sourceDir;
    QString m_target;
    int m_value = 0;
};
