// Set-up of the price-list tests: five key accounts (premium prints, the
// master; prints; posters; gifts; photo books) with their price lists,
// ordering details naming every order way and Swiss francs as second
// currency, price-list colours, and the German date format.
#pragma once

#include "CatalogueTestSupport.h"
#include "ETAppearanceConfig.h"
#include "ETApplicationConfig.h"
#include "ETOrderingDetails.h"
#include "ETProductRegistry.h"

#include <QLocale>
#include <QStringList>
#include <QTreeWidgetItem>

namespace PriceListTestSupport {

// The resource folder (empty on failure).
inline QString useResources()
{
    const QString resources = CatalogueTestSupport::useResourcesWith(QStringLiteral("products/pricedialog"));
    if (resources.isEmpty())
        return resources;
    ETOrderingDetails::instance()->load();
    ETProductRegistry::instance();
    ETApplicationConfig::instance()->setLocale(QLocale(QLocale::German, QLocale::Germany));
    return resources;
}

// Sets an attribute of a configuration file's element in memory.
inline void setOption(ETXMLConfig* config, const QString& tag, const QString& attribute, const QString& value)
{
    QDomElement element = config->rootElement().firstChildElement(tag);
    if (element.isNull()) {
        element = config->rootElement().ownerDocument().createElement(tag);
        config->rootElement().appendChild(element);
    }
    element.setAttribute(attribute, value);
}

inline void setBookPageIncrement(bool on)
{
    setOption(ETAppearanceConfig::instance(), QStringLiteral("pricelist"), QStringLiteral("forceShowBookPageIncrement"),
              on ? QStringLiteral("yes") : QStringLiteral("no"));
}

// The texts of a row, column by column.
inline QStringList texts(const QTreeWidgetItem* item)
{
    QStringList result;
    for (int column = 0; column < item->columnCount(); ++column)
        result << item->text(column);
    return result;
}

inline QStringList childNames(const QTreeWidgetItem* item)
{
    QStringList names;
    for (int index = 0; index < item->childCount(); ++index)
        names << item->child(index)->text(0);
    return names;
}

} // namespace PriceListTestSupport
