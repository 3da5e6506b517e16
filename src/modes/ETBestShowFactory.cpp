#include "ETBestShowFactory.h"

ETBestShowFactory* ETBestShowFactory::instance()
{
    static ETBestShowFactory* factory = new ETBestShowFactory;
    return factory;
}

ETBestShowFactory::ETBestShowFactory()
    : ETFactory(nullptr)
{
}
