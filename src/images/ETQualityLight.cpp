/*
 * Sets a level's icon and tool tip from the shared manager, and only when the level changes.
 */
#include "ETQualityLight.h"

#include "ETQualityScale.h"
#include "ETQualityTypeManager.h"

ETQualityLight::ETQualityLight(QWidget* parent)
    : QLabel(parent)
{
    // m_quality starts at 0, so -1 passes the equality check and the disabled icon is really set.
    displayQuality(ETQualityNoRating);
}

void ETQualityLight::displayQuality(int level)
{
    if (level == m_quality)
        return;
    ETQualityTypeManager* manager = ETQualityTypeManager::instance();
    setPixmap(manager->pixmap(level));
    setToolTip(manager->toolTip(level));
    m_quality = level;
}
