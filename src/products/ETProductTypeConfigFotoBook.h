#pragma once

#include "ETProductTypeConfig.h"

// The configuration of the photo-book family, read from "fotobook.xml".
class ETProductTypeConfigFotoBook : public ETProductTypeConfig
{
public:
    // The one object of the family, created on the first call.
    static ETProductTypeConfigFotoBook* instance();

protected:
    ETProductTypeConfigFotoBook();
};
