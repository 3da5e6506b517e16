#include "ETMediacenterAPI.h"

ETMediacenterAPI* ETMediacenterAPI::instance()
{
    static ETMediacenterAPI* service = new ETMediacenterAPI;
    return service;
}

QString ETMediacenterAPI::name() const
{
    return QStringLiteral("Mediacenter");
}
