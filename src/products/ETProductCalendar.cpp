/*
 * Builds a calendar product, reading its product type from the "type" attribute of "printfun".
 */
#include "ETProductCalendar.h"

ETProductCalendar::ETProductCalendar(int keyAccount, const QDomElement& element)
    : ETProductSortedCollection(keyAccount, element)
    , m_type(printFunElement(element).attribute(QStringLiteral("type")))
{
}

ETProductCalendar::~ETProductCalendar() = default;
