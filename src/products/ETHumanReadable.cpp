#include "ETHumanReadable.h"

#include "ETKeyAccountManager.h"

ETHumanReadable* ETHumanReadable::instance()
{
    static ETHumanReadable* texts = new ETHumanReadable();
    return texts;
}

ETHumanReadable::ETHumanReadable()
{
    // Premium prints are called plain "photos" unless the edition also sells
    // standard prints.
    const bool hasStandardPrints = ETKeyAccountManager::instance()->keyAccountForProductType(128) != 0;
    m_productGroupHeadings.insert(1, hasStandardPrints ? tr("PREMIUM-FOTOS") : tr("FOTOS"));
    m_productGroupHeadings.insert(2, tr("GESCHENKE"));
    m_productGroupHeadings.insert(256, tr("LEINWÄNDE/DEKO-POSTER"));
    m_productGroupHeadings.insert(4, tr("KALENDER"));
    m_productGroupHeadings.insert(8, tr("FOTOBÜCHER"));
    m_productGroupHeadings.insert(16, tr("GUTSCHEINE"));
    m_productGroupHeadings.insert(32, tr("POSTER"));
    m_productGroupHeadings.insert(128, tr("STANDARD-FOTOS"));
}

QString ETHumanReadable::productGroupHeading(int group) const
{
    return m_productGroupHeadings.value(group);
}

QString ETHumanReadable::startScreenText(const QString& key) const
{
    return m_startScreenTexts.value(key, key);
}
