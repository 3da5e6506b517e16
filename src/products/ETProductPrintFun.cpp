/*
 * Reads the print-fun type once, at construction, and marks the product for the registry's
 * print-fun tests.
 */
#include "ETProductPrintFun.h"

ETProductPrintFun::ETProductPrintFun(int keyAccount, const QDomElement& element)
    : ETProductAbstract(keyAccount, element)
    , m_printFunType(printFunElement(element).attribute(QStringLiteral("type")))
{
}

ETProductPrintFun::~ETProductPrintFun() = default;

bool ETProductPrintFun::isPrintFun() const
{
    return true;
}
