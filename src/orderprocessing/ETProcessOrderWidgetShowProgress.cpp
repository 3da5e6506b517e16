/*
 * Shows how far a task has come and estimates the time left from the average speed since the task
 * began. startTask() sets the text, the maximum and the start time; setProgressWithTime() then
 * turns a step into label text and bar position. The stored start times only mean something
 * together with the clock that gave them, so both are reset when the clock is replaced.
 */
#include "ETProcessOrderWidgetShowProgress.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// The timer starts at the first call and is shared by all widgets that use it, so only the
// difference between two readings is meaningful.
qint64 showProgressSteadyNow()
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}

} // namespace

ETProcessOrderWidgetShowProgress::ETProcessOrderWidgetShowProgress(QWidget* parent)
    : QWidget(parent)
    , m_clock(&showProgressSteadyNow)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(5);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("taskLabel"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("taskProgress"));
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    m_displayStart = now();
}

ETProcessOrderWidgetShowProgress::~ETProcessOrderWidgetShowProgress() = default;

void ETProcessOrderWidgetShowProgress::setClock(Clock clock)
{
    // An empty function selects the default clock, since now() calls m_clock without a test.
    m_clock = clock ? std::move(clock) : Clock(&showProgressSteadyNow);
    m_displayStart = now();
    m_taskStart = -1;
}

qint64 ETProcessOrderWidgetShowProgress::now() const
{
    return m_clock();
}

QString ETProcessOrderWidgetShowProgress::labelText() const
{
    return m_label->text();
}

int ETProcessOrderWidgetShowProgress::value() const
{
    return m_bar->value();
}

int ETProcessOrderWidgetShowProgress::maximum() const
{
    return m_bar->maximum();
}

// With 51200 of 102400 done after 5000 ms, the rate is 50 / 5 = 10 KB/s and the other 50 KB need 5
// seconds, so the label ends in "(10.00 KB/s, Geschätzte Dauer: 5 Sek.)".
void ETProcessOrderWidgetShowProgress::setProgressWithTime(int step)
{
    const qint64 current = now();
    const int maximum = m_bar->maximum();
    // Added in 64 bits, because base and step together can exceed an int; the bar is only set when
    // the sum fits one.
    const qint64 v = qint64(m_baseValue) + step;
    if (current - m_displayStart <= 999 && v != 0 && v != maximum)
        return;
    m_displayStart = current;
    if (v == 0) {
        m_label->setText(m_taskDescription);
    } else {
        const double elapsedMs = m_taskStart < 0 ? 0.0 : double(current - m_taskStart);
        // Kilo-units per second; an elapsed time of 0 gives an infinite rate
        // and so no remaining time.
        const double rate = (double(v) / 1024.0) / (elapsedMs / 1000.0);
        const double remaining = double(maximum) - double(v);
        const double estimate = (remaining / 1024.0) / rate;
        qint64 seconds = 0;
        if (std::isfinite(estimate) && estimate > 0)
            seconds = estimate >= double(std::numeric_limits<qint64>::max()) ? 0 : qint64(estimate);
        // Whole days are dropped, as on a clock.
        seconds %= 24 * 3600;
        // Split as on a clock: 3725 seconds give 1, 2 and 5.
        const QString h = QString::number(seconds / 3600);
        const QString m = QString::number(seconds / 60 % 60);
        const QString s = QString::number(seconds % 60);
        const QString rateText = maximum > 10000 ? QStringLiteral("%1 KB/s, ").arg(QString::number(rate, 'f', 2))
                                                 : QString();
        // arg() hands its strings to the markers in ascending number, not by position, so
        // rateText, passed last, fills %5 at the front.
        QString timeText;
        if (remaining < 1)
            timeText = tr("(Abschließende Aktionen)");
        else if (seconds >= 3600)
            timeText = tr("(%5Geschätzte Dauer: %2 Std. %3 Min. %4 Sek.)").arg(h, m, s, rateText);
        else if (seconds >= 60)
            timeText = tr("(%5Geschätzte Dauer: %2 Min. %3 Sek.)").arg(m, s, rateText);
        else
            timeText = tr("(%5Geschätzte Dauer: %2 Sek.)").arg(s, rateText);
        m_label->setText(m_taskDescription + QLatin1Char(' ') + timeText);
    }
    if (m_bar->value() < v && v <= std::numeric_limits<int>::max())
        m_bar->setValue(int(v));
    m_bar->update();
    m_label->update();
}

void ETProcessOrderWidgetShowProgress::reset()
{
    m_bar->reset();
    m_taskStart = now();
}

// m_baseValue is left alone: a base set by baseBytesTransmitted() stays in force for the new task
// until it is set again.
void ETProcessOrderWidgetShowProgress::startTask(const QString& taskDescription, int countSteps)
{
    m_label->setText(taskDescription);
    m_taskDescription = taskDescription;
    m_bar->setMaximum(countSteps);
    reset();
    // A task shows its figure from its start: a reset bar shows none (and
    // the first step would only bring it to 0).
    m_bar->setValue(m_bar->minimum());
}

void ETProcessOrderWidgetShowProgress::incrementProgress()
{
    setProgressWithTime(m_bar->value() + 1);
}

void ETProcessOrderWidgetShowProgress::baseBytesTransmitted(int value)
{
    m_baseValue = value;
}

void ETProcessOrderWidgetShowProgress::beginBurn()
{
    startTask(tr("CD Brennen"), 100);
}

void ETProcessOrderWidgetShowProgress::endBurn()
{
    // Only the label changes. The bar and m_taskDescription stay, so a later progress update that
    // is shown brings the burn text back.
    m_label->setText(tr("CD-Brennen beendet."));
}
