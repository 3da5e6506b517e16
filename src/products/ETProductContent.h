#pragma once

#include "ETProductAbstract.h"
#include "ETProductType.h"

#include <QList>

// Priced content (designs and the like) linked to product types: the
// "printfun" child names the content type, the product class and, in its
// "linked_type" children, the product types the content belongs to.
class ETProductContent : public ETProductAbstract
{
public:
    ETProductContent(int keyAccount, const QDomElement& element);
    ~ETProductContent() override;

    bool hasKeyAccountProductType(int flag) const { return keyAccountProductType() == flag; }
    bool isLinkedTo(const ETProductType& type) const;
    // With pattern, text is a case-sensitive regular expression that must
    // match the whole product class; otherwise the class must equal it.
    bool hasProductClass(const QString& text, bool pattern) const;
    bool matches(const ETProductType& type, const QString& productClass, bool pattern) const;

    QList<ETProductType> linkedTypes() const { return m_linkedTypes; }
    QString contentType() const { return m_contentType; }
    QString productClass() const { return m_productClass; }

private:
    QList<ETProductType> m_linkedTypes;
    QString m_contentType;
    QString m_productClass;
};
