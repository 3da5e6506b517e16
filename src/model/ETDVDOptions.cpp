#include "ETDVDOptions.h"

#include <QCoreApplication>

ETDVDOptions::ETDVDOptions()
    : myTitle(QCoreApplication::translate("ETDVDOptions", "Meine Bilder"))
    , myTheme(QStringLiteral("Chillout"))
{
}
