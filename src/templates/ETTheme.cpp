#include "ETTheme.h"

ETTheme::ETTheme()
    : ETTheme(QStringLiteral("unbekannt"), QStringLiteral("unbekannt"))
{
}

ETTheme::ETTheme(const QString& id, const QString& description)
    : m_id(id.toLower())
    , m_description(description)
{
}

ETTheme::~ETTheme() = default;

void ETTheme::setId(const QString& id, int productType)
{
    m_id = id.toLower();
    m_productType = productType;
}
