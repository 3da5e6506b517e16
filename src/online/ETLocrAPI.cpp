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

QString ETLocrAPI::passwordSecretName(const QString& user)
{
    return QStringLiteral("LocrPassword/") + user;
}
