#include "ETLogInfo.h"

#include <QtGlobal>

// Debug lines off by default, information and warnings on.
Q_LOGGING_CATEGORY(zelkLog, "zelk", QtInfoMsg)

void logInfo(const QString& text)
{
    qCDebug(zelkLog, "%s   [+ZKINFO+]", text.toLocal8Bit().constData());
}
