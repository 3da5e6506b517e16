// Times a piece of work by the processor time the test process spends on it
// (all its threads) besides the wall time: a bound on the processor time
// holds on a machine busy with other processes, where the wall time of the
// same work under the sanitizers may grow tenfold. The wall time still has
// a far bound, so that work that hangs (waits instead of computing) fails.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <ctime>

class ZelkWorkTimer
{
public:
    // Wall time beyond this fails whatever the processor time.
    static constexpr qint64 WallLimitMs = 60000;

    ZelkWorkTimer() { start(); }

    void start()
    {
        myWall.start();
        myCpuStart = processCpuMs();
    }

    qint64 cpuMs() const { return processCpuMs() - myCpuStart; }
    qint64 wallMs() const { return myWall.elapsed(); }

    // Whether the work took less processor time than the bound, and less
    // than the far bound of wall time.
    bool within(qint64 boundMs) const { return cpuMs() < boundMs && wallMs() < WallLimitMs; }

    QString report() const
    {
        return QStringLiteral("%1 ms processor time, %2 ms wall time").arg(cpuMs()).arg(wallMs());
    }

private:
    static qint64 processCpuMs()
    {
        timespec now {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    }

    QElapsedTimer myWall;
    qint64 myCpuStart = 0;
};
