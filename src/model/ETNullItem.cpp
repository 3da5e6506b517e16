/*
 * Gives neutral answers to what is asked of an orderable item, so callers can work with one that
 * has no content. It accepts each product but cannot be ordered through a key account.
 */
#include "ETNullItem.h"

#include "ETProductAbstract.h"
#include "ETXMLBuilder.h"

ETNullItem::ETNullItem()
    : ETOrderableItem(QStringLiteral("NullItem"), 1)
{
}

ETNullItem::~ETNullItem() = default;

bool ETNullItem::containsItem(int)
{
    // False even for the item's own id 1.
    return false;
}

QImage ETNullItem::image()
{
    // A null image, so callers have to test isNull() before using its size.
    return QImage();
}

QImage ETNullItem::image(const QSize&)
{
    return QImage();
}

bool ETNullItem::acceptsProduct(ETProductAbstract*)
{
    return true;
}

bool ETNullItem::isOrderableInKeyAccount(int)
{
    return false;
}

void ETNullItem::writeOrderPosition(QDomDocument& doc, QDomNode& parent, int quantity, ETProductAbstract* product,
                                    int pos, ETAPMBill*)
{
    ETXMLBuilder xml;
    // Written as child elements, not as the attributes ETOrderableItem uses. The bill is ignored,
    // and a missing product gives "art_id" 0.
    xml.addTextElement(doc, parent, QStringLiteral("filename"), QStringLiteral("!abort"));
    xml.addIntElement(doc, parent, QStringLiteral("quantity"), quantity);
    xml.addIntElement(doc, parent, QStringLiteral("art_id"), product ? product->articleNumber() : 0);
    xml.addTextElement(doc, parent, QStringLiteral("crc"), QStringLiteral("42"));
    xml.addTextElement(doc, parent, QStringLiteral("filesize"), QStringLiteral("4711"));
    xml.addIntElement(doc, parent, QStringLiteral("pos"), pos);
    xml.addTextElement(doc, parent, QStringLiteral("name"), visibleDescription());
}

double ETNullItem::resolutionFactor(ETProductAbstract*)
{
    // ETOrderableItem::resolutionLevel() turns this into 4, its highest level.
    return 1.0;
}
