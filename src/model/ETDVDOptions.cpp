/*
 * Holds the defaults of a picture DVD show and turns a theme's name into its number through one
 * shared table that is built on first use.
 */
#include "ETDVDOptions.h"

#include <QCoreApplication>
#include <QMap>

namespace {

// Theme name → the lab's number; the numbers do not follow the names.
const QMap<QString, int>& dvdOptionsThemeTable()
{
    static const QMap<QString, int> table{
        {QStringLiteral("Beach"), 2},     {QStringLiteral("Birthday"), 3},  {QStringLiteral("Chillout"), 9},
        {QStringLiteral("Diashow"), 4},   {QStringLiteral("Fotoalbum"), 5}, {QStringLiteral("Paparazzi"), 6},
        {QStringLiteral("RandomCut"), 7}, {QStringLiteral("SimpleCut"), 8}, {QStringLiteral("Wedding"), 10}};
    return table;
}

} // namespace

// The title is translated once, here; a later language change leaves it as it is.
ETDVDOptions::ETDVDOptions()
    : myTitle(QCoreApplication::translate("ETDVDOptions", "Meine Bilder"))
    , myTheme(QStringLiteral("Chillout"))
{
}

QStringList ETDVDOptions::themeNames()
{
    return dvdOptionsThemeTable().keys();
}

int ETDVDOptions::themeNumber(const QString& name)
{
    const QMap<QString, int>& table = dvdOptionsThemeTable();
    // A scan, since the map's own lookup minds letter case: "wedding" finds Wedding and gives 10.
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return 0;
}
