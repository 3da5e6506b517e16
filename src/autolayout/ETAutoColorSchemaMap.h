// The calendar colour schemas with the colour each stands for, to find the
// schema that suits a month's pictures: the one whose colour is nearest to
// their average colour.
#pragma once

#include <QColor>
#include <QList>
#include <QPair>

class ETCalendariumColorSchema;

class ETAutoColorSchemaMap
{
public:
    // Every schema of the program's schema list, in list order.
    ETAutoColorSchemaMap();
    // The given schemas (not owned), in this order.
    explicit ETAutoColorSchemaMap(const QList<const ETCalendariumColorSchema*>& schemas);

    // The schema of least squared RGB distance; of equally near ones the
    // first in list order; null without schemas.
    const ETCalendariumColorSchema* nearest(const QColor& colour) const;
    // dr² + dg² + db².
    static int distance(const QColor& a, const QColor& b);

    QList<QPair<const ETCalendariumColorSchema*, QColor>> schemas;
};
