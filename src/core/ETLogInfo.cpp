#include "ETLogInfo.h"

#include <QtGlobal>

void logInfo(const QString& text)
{
    qDebug("%s   [+ZKINFO+]", text.toLocal8Bit().constData());
}
