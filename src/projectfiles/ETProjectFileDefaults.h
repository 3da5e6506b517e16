// Article codes of the shipped catalogue that the project readers rely on.
#pragma once

#include <QString>

namespace ETProjectFileDefaults {

// The standard photo book: the product of a file without "productname".
inline QString defaultProductName()
{
    return QStringLiteral("BKQ6");
}

// The memory game, the one gift whose product is not found by its type.
inline QString memoryGameArticleCode()
{
    return QStringLiteral("WXF1");
}

} // namespace ETProjectFileDefaults
