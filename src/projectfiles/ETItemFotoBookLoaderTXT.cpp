/*
 * A shared reader that refuses every file without looking at either argument.
 */
#include "ETItemFotoBookLoaderTXT.h"

ETItemFotoBookLoaderTXT* ETItemFotoBookLoaderTXT::instance()
{
    static ETItemFotoBookLoaderTXT loader;
    return &loader;
}

bool ETItemFotoBookLoaderTXT::loadFotoBook(const QFileInfo&, ETPhotoFunModel*)
{
    return false;
}
