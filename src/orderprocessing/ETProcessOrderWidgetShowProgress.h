#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;

// The progress display of the processing screen: the current task's text
// above a bar, the text followed by an estimate of the remaining time (and,
// for large amounts such as uploaded bytes, the rate). The display changes
// at most about once a second, but always at a task's start and end; the
// bar never moves back. The times come from a clock that tests can set.
class ETProcessOrderWidgetShowProgress : public QWidget
{
    Q_OBJECT

public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    explicit ETProcessOrderWidgetShowProgress(QWidget* parent = nullptr);
    ~ETProcessOrderWidgetShowProgress() override;

    // Replaces the clock (a QElapsedTimer by default) and restarts the
    // display timer on it; the task timer starts again with the next task.
    void setClock(Clock clock);

    QString labelText() const;
    int value() const;
    int maximum() const;
    int baseValue() const { return m_baseValue; }
    QLabel* label() const { return m_label; }
    QProgressBar* bar() const { return m_bar; }

public slots:
    void setProgressWithTime(int step);
    // Empties the bar (the value one below its minimum) and starts the task
    // timer.
    void reset();
    // The task's text, its number of steps, and the bar at 0 of them.
    void startTask(const QString& taskDescription, int countSteps);
    void incrementProgress();
    // The amount done before the current part; added to every later step.
    void baseBytesTransmitted(int value);
    void beginBurn();
    void endBurn();

private:
    qint64 now() const;

    QProgressBar* m_bar = nullptr;
    QLabel* m_label = nullptr;
    int m_baseValue = 0;
    QString m_taskDescription;
    Clock m_clock;
    // Start of the current task; negative until the first task starts.
    qint64 m_taskStart = -1;
    qint64 m_displayStart = 0;
};
