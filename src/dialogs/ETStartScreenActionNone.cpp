/*
 * Shows a fixed, translated notice through the requester controller. The stored action value is
 * not part of the message and is returned only as the description.
 */
#include "ETStartScreenActionNone.h"

#include "ETRequesterController.h"

ETStartScreenActionNone::ETStartScreenActionNone() = default;

ETStartScreenActionNone::ETStartScreenActionNone(const QString& action)
    : m_action(action)
{
}

void ETStartScreenActionNone::execute()
{
    // Each sentence is translated by itself and the line breaks are added when joining, so
    // translations need none.
    const QStringList lines {
        tr("Dieser Artikel kann mit Ihrer augenblicklichen Software-Version leider noch nicht bestellt werden."),
        tr("Eventuell steht eine neue Software für Sie im Internet bereit."),
        tr("Bitte gehen Sie mit dem Mauszeiger in der Menüleiste auf die Schaltfläche \"Update\" und folgen den "
           "Hinweisen."),
        tr("Sie können damit eine neue Software downloaden und installieren.")};
    ETRequesterController::instance()->information(tr("Hinweis"), lines.join(QLatin1Char('\n')));
}

QString ETStartScreenActionNone::description() const
{
    return m_action;
}
