/*
 * Offers the colour schemas of one resource file as a flat list and works out the swatch colours
 * that represent each row. The constructor loads mySchemas, which stays unchanged afterwards, so
 * rows and the pointers handed out by schema() remain valid. data() takes its colours from the
 * swatch functions, which fall back to other colours where the weekday ones are transparent.
 */
#include "ETCalendariumColorSchemaListModel.h"

#include "ETCalendariumResourceFile.h"
#include "ETEnumRegistryTypes.h"

ETCalendariumColorSchemaListModel* ETCalendariumColorSchemaListModel::instance()
{
    // Created and loaded once, also when two threads ask first at the same time.
    static ETCalendariumColorSchemaListModel* const model = new ETCalendariumColorSchemaListModel();
    return model;
}

ETCalendariumColorSchemaListModel::ETCalendariumColorSchemaListModel()
{
    ETCalendariumResourceFile::adoptByMainThread(this);
    load();
}

ETCalendariumColorSchemaListModel::~ETCalendariumColorSchemaListModel() = default;

void ETCalendariumColorSchemaListModel::load()
{
    // This runs only from the constructor, before a view can be attached, so no model reset is
    // signalled; loading again later would need one.
    ETCalendariumResourceFile::loadSchemas(QStringLiteral("calendar_schema.xml"), mySchemas);
}

const ETCalendariumColorSchema* ETCalendariumColorSchemaListModel::schema(const QString& name) const
{
    return ETCalendariumResourceFile::findSchema(mySchemas, name);
}

int ETCalendariumColorSchemaListModel::indexOf(const QString& name) const
{
    // The match is exact and case-sensitive, and the first of several equal names wins.
    for (size_t row = 0; row < mySchemas.size(); ++row) {
        if (mySchemas[row]->name() == name)
            return static_cast<int>(row);
    }
    return -1;
}

int ETCalendariumColorSchemaListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mySchemas.size());
}

QVariant ETCalendariumColorSchemaListModel::data(const QModelIndex& index, int role) const
{
    // The row must be checked here because the vector access below does no range check.
    if (index.row() < 0 || index.column() < 0 || !index.model() || index.row() >= rowCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return mySchemas[index.row()]->name();
    // The list shows the colours of even cells only.
    case Qt::BackgroundRole:
        return swatchBackgroundColor(index.row(), true);
    case Qt::ForegroundRole:
        return swatchTextHidden(index.row(), true) ? QColor(Qt::black) : swatchTextColor(index.row(), true);
    default:
        return QVariant();
    }
}

QColor ETCalendariumColorSchemaListModel::swatchBackgroundColor(int row, bool even) const
{
    if (row < 0 || row >= rowCount())
        return QColor();
    const ETCalendariumColorSchema& schema = *mySchemas[row];
    const QColor weekday = schema.backgroundColor(CALENDAR_CELL_TYPE_WEEKDAY, even);
    // Only alpha 0 counts as transparent; a half-transparent weekday background is kept. The
    // day-of-week colour is returned even if it is transparent itself.
    return weekday.alpha() == 0 ? schema.backgroundColor(CALENDAR_CELL_TYPE_DAY_OF_WEEK, even) : weekday;
}

QColor ETCalendariumColorSchemaListModel::swatchTextColor(int row, bool even) const
{
    if (row < 0 || row >= rowCount())
        return QColor();
    const QColor text = mySchemas[row]->textColor(CALENDAR_CELL_TYPE_WEEKDAY, even);
    return text.alpha() == 0 ? QColor(Qt::black) : text;
}

bool ETCalendariumColorSchemaListModel::swatchTextHidden(int row, bool even) const
{
    const QColor background = swatchBackgroundColor(row, even);
    const QColor text = swatchTextColor(row, even);
    // The comparison includes alpha. A row out of range gives two equal invalid colours and so
    // answers true.
    if (background == text)
        return true;
    if (background.alpha() != 0)
        return false;
    // Behind a fully transparent background only white text counts as hidden; red text there gives
    // false.
    return text == QColor(Qt::white);
}
