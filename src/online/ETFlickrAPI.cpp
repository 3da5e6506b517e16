#include "ETFlickrAPI.h"

ETFlickrAPI* ETFlickrAPI::instance()
{
    static ETFlickrAPI* service = new ETFlickrAPI;
    return service;
}

QString ETFlickrAPI::name() const
{
    return QStringLiteral("Flickr");
}
