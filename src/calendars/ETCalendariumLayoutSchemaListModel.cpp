/*
 * Offers the layout schemas of one resource file as a flat list of names and finds them by name.
 * The constructor loads mySchemas once and nothing here changes it later, so pointers from
 * schema() stay valid while the model exists.
 */
#include "ETCalendariumLayoutSchemaListModel.h"

#include "ETCalendariumResourceFile.h"

ETCalendariumLayoutSchemaListModel* ETCalendariumLayoutSchemaListModel::instance()
{
    // Created and loaded once, also when two threads ask first at the same time.
    static ETCalendariumLayoutSchemaListModel* const model = new ETCalendariumLayoutSchemaListModel();
    return model;
}

ETCalendariumLayoutSchemaListModel::ETCalendariumLayoutSchemaListModel()
{
    ETCalendariumResourceFile::adoptByMainThread(this);
    load();
}

ETCalendariumLayoutSchemaListModel::~ETCalendariumLayoutSchemaListModel() = default;

void ETCalendariumLayoutSchemaListModel::load()
{
    // No reset is signalled, because this runs only during construction, before a view can be
    // attached.
    ETCalendariumResourceFile::loadSchemas(QStringLiteral("calendar_layout.xml"), mySchemas);
}

const ETCalendariumLayoutSchema* ETCalendariumLayoutSchemaListModel::schema(const QString& name) const
{
    return ETCalendariumResourceFile::findSchema(mySchemas, name);
}

int ETCalendariumLayoutSchemaListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a list row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(mySchemas.size());
}

QVariant ETCalendariumLayoutSchemaListModel::data(const QModelIndex& index, int role) const
{
    // This check protects the unchecked vector access below.
    if (index.row() < 0 || index.column() < 0 || !index.model() || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return mySchemas[index.row()]->name();
    return QVariant();
}
