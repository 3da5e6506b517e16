/*
 * Turns a resource name into a parsed XML root, or a null element over which loadSchemas simply
 * loops zero times.
 */
#include "ETCalendariumResourceFile.h"

#include "ETPlatformIndependent.h"
#include "ETXMLFileReaders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

QDomElement ETCalendariumResourceFile::readRoot(const QString& name)
{
    const QFileInfo file(ETPlatformIndependent::instance()->resourcePath(name, false));
    bool parsed = false;
    const QDomElement root = readXmlFile(file, &parsed);
    return parsed ? root : QDomElement();
}

// Must run in the thread the object lives in, because moveToThread cannot pull an object over from
// another thread.
void ETCalendariumResourceFile::adoptByMainThread(QObject* object)
{
    if (QCoreApplication* app = QCoreApplication::instance(); app && app->thread() != QThread::currentThread())
        object->moveToThread(app->thread());
}
