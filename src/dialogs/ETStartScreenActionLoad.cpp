/*
 * Passes the click on to the application control; openProject() gets no argument, so actions with
 * different ids make the same call.
 */
#include "ETStartScreenActionLoad.h"

#include "ETApplicationControl.h"

ETStartScreenActionLoad::ETStartScreenActionLoad() = default;

ETStartScreenActionLoad::ETStartScreenActionLoad(const QString& id, const QString& theme)
    : m_id(id)
    , m_theme(theme)
{
}

void ETStartScreenActionLoad::execute()
{
    ETApplicationControl::instance()->openProject();
}

QString ETStartScreenActionLoad::description() const
{
    return QStringLiteral("%1: %2").arg(m_id, m_theme);
}
