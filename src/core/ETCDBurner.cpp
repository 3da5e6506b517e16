/*
 * Keeps the program-wide list of burners and supplies the default behaviour that concrete burners
 * inherit. A burner's constructor adds it to the list and the base destructor takes it out; the
 * list holds plain pointers and owns nothing. One mutex guards the list, and a separate one in
 * each burner guards its failure text. Cancelling sets an atomic flag that a running step has to
 * poll.
 */
#include "ETCDBurner.h"

#include "ETPlatformIndependent.h"

#include <QElapsedTimer>

#include <mutex>

namespace {

struct Registry
{
    std::mutex mutex;
    QList<ETCDBurner*> burners;
    QStringList log;   // nothing adds to it yet
};

Registry& registry()
{
    // Created on first use, so a burner can register itself at any time, even during static
    // initialisation.
    static Registry r;
    return r;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

} // namespace

ETCDBurner::ETCDBurner()
    : QObject(nullptr)
{
}

ETCDBurner::~ETCDBurner()
{
    // Program burners live until the end; a burner made for a single use
    // must not stay behind in the registry.
    std::scoped_lock lock(registry().mutex);
    registry().burners.removeAll(this);
}

// Only the pointer is stored and compared. No virtual method is called, because the burner is
// still under construction when its constructor registers it.
void ETCDBurner::registerBurner(ETCDBurner* burner)
{
    std::scoped_lock lock(registry().mutex);
    if (!registry().burners.contains(burner))
        registry().burners.append(burner);
}

ETCDBurner* ETCDBurner::burnerAt(int index)
{
    std::scoped_lock lock(registry().mutex);
    // An index outside the list, negative ones included, gives null.
    return registry().burners.value(index, nullptr);
}

// Internal names are tried for the whole list before external ones, so an internal name wins even
// over an earlier burner with the same external name. Both are asked under the registry lock,
// which is not recursive: name() and externalName() must not call back into the registry.
ETCDBurner* ETCDBurner::burnerByName(const QString& name)
{
    std::scoped_lock lock(registry().mutex);
    for (ETCDBurner* burner : std::as_const(registry().burners)) {
        if (burner->name() == name)
            return burner;
    }
    for (ETCDBurner* burner : std::as_const(registry().burners)) {
        if (burner->externalName() == name)
            return burner;
    }
    return nullptr;
}

QStringList ETCDBurner::externalNames()
{
    std::scoped_lock lock(registry().mutex);
    QStringList names;
    for (ETCDBurner* burner : std::as_const(registry().burners))
        names.append(burner->externalName());
    return names;
}

QList<ETCDBurner*> ETCDBurner::availableBurners()
{
    QList<ETCDBurner*> burners;
    {
        std::scoped_lock lock(registry().mutex);
        // The copy shares no burners' ownership: they must stay alive until the loop below is
        // done.
        burners = registry().burners;
    }
    // Asked outside the lock: a burner may look for its drive.
    QList<ETCDBurner*> available;
    for (ETCDBurner* burner : std::as_const(burners)) {
        if (burner->isAvailable())
            available << burner;
    }
    return available;
}

bool ETCDBurner::isAvailable() const
{
    return true;
}

QString ETCDBurner::failureText() const
{
    std::scoped_lock lock(m_failureMutex);
    return m_failureText;
}

void ETCDBurner::setFailureText(const QString& text)
{
    std::scoped_lock lock(m_failureMutex);
    m_failureText = text;
}

int ETCDBurner::burnerCount()
{
    std::scoped_lock lock(registry().mutex);
    return registry().burners.size();
}

QString ETCDBurner::logText()
{
    std::scoped_lock lock(registry().mutex);
    return registry().log.join(QStringLiteral("<br>"));
}

void ETCDBurner::cleanUp() {}

// Offers 1, 2, then multiples of 4 below the maximum, then the maximum itself. A maximum of 10
// gives 1, 2, 4, 8, 10; 3 gives 1, 2, 3; 0 gives an empty list.
QList<int> ETCDBurner::writeSpeeds() const
{
    const int maximum = maxWriteSpeed();
    QList<int> speeds;
    if (maximum < 1)
        return speeds;
    speeds.append(1);
    if (maximum > 1)
        speeds.append(2);
    for (int speed = 4; speed < maximum; speed += 4)
        speeds.append(speed);
    // Maxima of 1 and 2 are in the list already and would appear twice.
    if (maximum >= 3)
        speeds.append(maximum);
    return speeds;
}

bool ETCDBurner::writesImageOnly() const
{
    return false;
}

int ETCDBurner::state() const
{
    return m_state;
}

// Readiness is tested before the clock, so a burner that is ready at once succeeds even with a
// limit of 0 seconds.
bool ETCDBurner::waitUntilReady(int seconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!isReady()) {
        // Widened before multiplying, so that a large number of seconds cannot overflow an int.
        if (timer.elapsed() > qint64(seconds) * 1000)
            return false;
        ETPlatformIndependent::sleep(5);
    }
    return true;
}

bool ETCDBurner::waitUntilFinished(int seconds)
{
    QElapsedTimer timer;
    timer.start();
    int percent = 0;
    while (!isFinished()) {
        if (timer.elapsed() > qint64(seconds) * 1000)
            return false;
        ETPlatformIndependent::sleep(1);
        percent += 12;
        emit progress(percent);
    }
    return true;
}

bool ETCDBurner::isCancelled() const
{
    return m_cancelled.load();
}

void ETCDBurner::setCancelled(bool cancelled)
{
    m_cancelled.store(cancelled);
}

QStringList ETCDBurner::info() const
{
    return {
        QStringLiteral("name: %1").arg(name()),
        QStringLiteral("externalName: %1").arg(externalName()),
        QStringLiteral("maxWriteSpeed: %1").arg(maxWriteSpeed()),
        QStringLiteral("currentWriteSpeed: %1").arg(currentWriteSpeed()),
        QStringLiteral("testWriteSupported: %1").arg(yesNo(isTestWriteSupported())),
        QStringLiteral("BUPsupported: %1").arg(yesNo(isBurnProofSupported())),
        QStringLiteral("BUPenabled: %1").arg(yesNo(isBurnProofEnabled())),
        QStringLiteral("bufferSizeInKB: %1").arg(bufferSizeInKB()),
    };
}

// Returns at once without waiting for the running step to end. The flag stays set until
// setCancelled(false) is called.
void ETCDBurner::cancel()
{
    setCancelled(true);
}
