// One entry of a GeoNames article search: the texts of the reply's child
// elements of the same names (empty when one is missing).
#pragma once

#include <QString>

class ETGeonamesRequestItem
{
public:
    QString lang;
    QString title;
    QString summary;
    QString population;
    QString elevation;
    QString lat;
    QString lng;
    QString wikipediaUrl;
};
