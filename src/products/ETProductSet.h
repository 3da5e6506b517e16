#pragma once

#include "ETProductType.h"

#include <QList>
#include <QString>
#include <QStringList>

class ETProductAbstract;

// The catalogue products of one product type (the sizes and forms of one
// gift), in catalogue order: every product whose order value "TYPE" is the
// type's name. The products belong to the catalogue.
class ETProductSet
{
public:
    explicit ETProductSet(const ETProductType& type);

    // The "SCALE" of the first product; empty for an empty set.
    QString defaultScale() const;
    bool contains(ETProductAbstract* product) const;
    // The first product whose "SCALE" is scale; null when none.
    ETProductAbstract* productWithScale(const QString& scale) const;

    QList<ETProductAbstract*> products() const { return m_products; }
    ETProductType type() const { return m_type; }

    static QStringList scales(const QList<ETProductAbstract*>& products);
    static QString scaleOf(ETProductAbstract* product);

private:
    QList<ETProductAbstract*> m_products;
    ETProductType m_type;
};
