/*
 * Pairs each schema with its representative colour once, at construction, so that nearest() only
 * has to compare colours. The map stores bare pointers, so the schemas must outlive it.
 */
#include "ETAutoColorSchemaMap.h"

#include "ETCalendariumColorSchema.h"
#include "ETCalendariumColorSchemaListModel.h"

ETAutoColorSchemaMap::ETAutoColorSchemaMap()
{
    ETCalendariumColorSchemaListModel* list = ETCalendariumColorSchemaListModel::instance();
    for (int row = 0; row < list->rowCount(); ++row) {
        const QString name = list->data(list->index(row), Qt::DisplayRole).toString();
        // A row whose name leads to no schema is left out, so nearest() never has to check for
        // null entries.
        if (const ETCalendariumColorSchema* schema = list->schema(name))
            schemas.append({schema, schema->representativeColor()});
    }
}

ETAutoColorSchemaMap::ETAutoColorSchemaMap(const QList<const ETCalendariumColorSchema*>& given)
{
    for (const ETCalendariumColorSchema* schema : given) {
        if (schema)
            schemas.append({schema, schema->representativeColor()});
    }
}

int ETAutoColorSchemaMap::distance(const QColor& a, const QColor& b)
{
    const int dr = a.red() - b.red();
    const int dg = a.green() - b.green();
    const int db = a.blue() - b.blue();
    // The root is not taken, as it would not change which distance is the least.
    return dr * dr + dg * dg + db * db;
}

const ETCalendariumColorSchema* ETAutoColorSchemaMap::nearest(const QColor& colour) const
{
    const ETCalendariumColorSchema* best = nullptr;
    // Larger than any possible distance, which is at most 3 · 255² = 195075, so the first schema
    // always replaces it.
    int bestDistance = 1000000000;
    for (const auto& [schema, schemaColour] : schemas) {
        const int d = distance(colour, schemaColour);
        if (d < bestDistance) {
            bestDistance = d;
            best = schema;
        }
    }
    return best;
}
