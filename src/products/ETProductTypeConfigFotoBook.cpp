#include "ETProductTypeConfigFotoBook.h"

ETProductTypeConfigFotoBook::ETProductTypeConfigFotoBook()
    : ETProductTypeConfig(QStringLiteral("fotobook.xml"))
{
}

ETProductTypeConfigFotoBook* ETProductTypeConfigFotoBook::instance()
{
    // Created once, also when several threads ask first; lives to the end.
    static ETProductTypeConfigFotoBook* const config = new ETProductTypeConfigFotoBook();
    return config;
}
