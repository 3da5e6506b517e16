/*
 * Reads the content type, product class and linked product types from the "printfun" child once,
 * in the constructor; the queries afterwards only compare these stored values. matches() joins the
 * two tests, so a content passes only when the type is linked and the product class fits the text.
 */
#include "ETProductContent.h"

#include <QRegularExpression>

ETProductContent::ETProductContent(int keyAccount, const QDomElement& element)
    : ETProductAbstract(keyAccount, element)
{
    const QDomElement printFun = printFunElement(element);
    // Without a "printfun" child the loop does not run, and the content is linked to no type.
    for (QDomElement linked = printFun.firstChildElement(QStringLiteral("linked_type")); !linked.isNull();
         linked = linked.nextSiblingElement(QStringLiteral("linked_type"))) {
        m_linkedTypes.append(ETProductType(linked.text()));
    }
    m_contentType = printFun.attribute(QStringLiteral("type"));
    m_productClass = printFun.attribute(QStringLiteral("product_class"));
}

ETProductContent::~ETProductContent() = default;

bool ETProductContent::isLinkedTo(const ETProductType& type) const
{
    for (auto it = m_linkedTypes.crbegin(); it != m_linkedTypes.crend(); ++it) {
        if (*it == type)
            return true;
    }
    return false;
}

bool ETProductContent::hasProductClass(const QString& text, bool pattern) const
{
    if (!pattern)
        return m_productClass == text;
    // Anchored at both ends: "AB" does not match class "ABC", while "AB.*" does.
    const QRegularExpression expression(QRegularExpression::anchoredPattern(text));
    // A pattern that does not compile matches nothing.
    return expression.isValid() && expression.match(m_productClass).hasMatch();
}

bool ETProductContent::matches(const ETProductType& type, const QString& productClass, bool pattern) const
{
    return isLinkedTo(type) && hasProductClass(productClass, pattern);
}
