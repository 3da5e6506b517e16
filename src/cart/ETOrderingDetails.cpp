#include "ETOrderingDetails.h"

#include "ETApplicationConfig.h"

ETOrderingDetails* ETOrderingDetails::instance()
{
    static ETOrderingDetails* details = new ETOrderingDetails();
    return details;
}

ETOrderingDetails::ETOrderingDetails()
{
    // Without a currency of their own the details use the edition's.
    m_currency = ETApplicationConfig::instance()->currency();
    if (m_currency.isEmpty())
        m_currency = QStringLiteral("EUR");
}
