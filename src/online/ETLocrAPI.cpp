#include "ETLocrAPI.h"

ETLocrAPI* ETLocrAPI::instance()
{
    static ETLocrAPI* service = new ETLocrAPI;
    return service;
}

QString ETLocrAPI::name() const
{
    return QStringLiteral("locr");
}
