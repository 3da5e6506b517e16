#include "ETAppearanceDefaults.h"

#include <QMutex>

namespace {

QMutex g_mutex;
ETAppearanceDefaults::Source g_source;

} // namespace

void ETAppearanceDefaults::setSource(Source source)
{
    QMutexLocker lock(&g_mutex);
    g_source = std::move(source);
}

ETAppearanceDefaults ETAppearanceDefaults::current()
{
    Source source;
    {
        QMutexLocker lock(&g_mutex);
        source = g_source;
    }
    return source ? source() : ETAppearanceDefaults();
}
