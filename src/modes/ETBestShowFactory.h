#pragma once

#include "ETFactory.h"

// The widget factory of the photo viewer, made once while the mode pages
// are built.
class ETBestShowFactory : public ETFactory
{
    Q_OBJECT

public:
    static ETBestShowFactory* instance();

private:
    ETBestShowFactory();
};
