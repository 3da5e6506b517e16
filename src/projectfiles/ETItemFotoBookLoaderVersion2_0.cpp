/*
 * Runs the inherited 3.0 reading with two answers changed: its own reader name, and false wherever
 * the base asks about the 3.0 additions.
 */
#include "ETItemFotoBookLoaderVersion2_0.h"

ETItemFotoBookLoaderVersion2_0* ETItemFotoBookLoaderVersion2_0::instance()
{
    // Made once and never destroyed, like the 3.0 reader.
    static ETItemFotoBookLoaderVersion2_0* loader = new ETItemFotoBookLoaderVersion2_0;
    return loader;
}

QString ETItemFotoBookLoaderVersion2_0::readerName() const
{
    return QStringLiteral("ETItemFotoBookLoaderVersion2_0");
}

bool ETItemFotoBookLoaderVersion2_0::readsVersion3Additions() const
{
    return false;
}
