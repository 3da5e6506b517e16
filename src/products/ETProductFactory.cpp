/*
 * Chooses the product class for a price-list element by a chain of tests in which the first hit
 * decides. The element's tag comes first, then the product class, then the absence of "printfun",
 * and last the print-fun type. Each branch allocates a new product, and the chain ends in a
 * warning and null, so callers of create() must check the result.
 */
#include "ETProductFactory.h"

#include "ETKeyAccountManager.h"
#include "ETProduct.h"
#include "ETProductAbstract.h"
#include "ETProductCalendar.h"
#include "ETProductContent.h"
#include "ETProductFotoBook.h"
#include "ETProductGame.h"
#include "ETProductImageDVD.h"

#include <QDebug>

ETProductFactory* ETProductFactory::instance()
{
    // Created on first use and never deleted.
    static ETProductFactory* const factory = new ETProductFactory();
    return factory;
}

ETProductFactory::ETProductFactory()
    : m_plainCodes({QStringLiteral("WXA1"), QStringLiteral("WXB1"), QStringLiteral("WXB2"), QStringLiteral("WXC1"),
                    QStringLiteral("WXD1"), QStringLiteral("WXD2"), QStringLiteral("WXC2"), QStringLiteral("WXC3"),
                    QStringLiteral("WXC51"), QStringLiteral("WXC52"), QStringLiteral("WXC53")})
    // A calendar code must stand alone; a book code may carry a suffix.
    , m_calendarPattern(QRegularExpression::anchoredPattern(QStringLiteral("YRQ(6|7|8|9|10|11|12|13)")))
    , m_bookPattern(QRegularExpression::anchoredPattern(
          QStringLiteral("BKQ(6|7|8|9|10|11|13|14|15|16|17|18|19|28|29|30|31|32|35|37|38|39|40|41).*")),
          QRegularExpression::DotMatchesEverythingOption)
{
}

ETProductAbstract* ETProductFactory::create(int keyAccount, const QDomElement& element) const
{
    if (element.tagName() == QLatin1String("transfer"))
        return new ETProductAbstract(keyAccount, element);
    const QDomElement printFun = element.firstChildElement(QStringLiteral("printfun"));
    // Tested before the type, so an element with a product class becomes content even if its type
    // is a plain or book code. A missing "printfun" gives an empty attribute here and is caught by
    // the next test.
    if (!printFun.attribute(QStringLiteral("product_class")).isEmpty())
        return new ETProductContent(keyAccount, element);
    if (printFun.isNull())
        return new ETProduct(keyAccount, element);
    const QString type = printFun.attribute(QStringLiteral("type"));
    if (m_plainCodes.contains(type))
        return new ETProduct(keyAccount, element);
    // "BKQ6_36" matches through 6 with the suffix "_36". For calendars "YRQ6" matches but "YRQ6_2"
    // does not.
    if (m_bookPattern.match(type).hasMatch())
        return new ETProductFotoBook(keyAccount, element);
    if (m_calendarPattern.match(type).hasMatch())
        return new ETProductCalendar(keyAccount, element);
    if (type == QLatin1String("WXE1")) {
        const int premium = ETKeyAccountManager::instance()->keyAccountForProductType(ETKeyAccountManager::PremiumPhotos);
        // For another key account, or while no key account serves premium photos (0), "WXE1"
        // passes on to the warning and null.
        if (premium != 0 && keyAccount == premium)
            return new ETProductImageDVD(keyAccount, element);
    }
    if (type == QLatin1String("WXF1"))
        return new ETProductGame(keyAccount, element);
    qWarning().noquote() << QStringLiteral("Unknown print fun product: ") + type;
    return nullptr;
}

void ETProductFactory::reload(ETProductAbstract* product, const QDomElement& element) const
{
    if (product)
        product->reload(element);
}
