#pragma once

#include "ETFactory.h"

// Base of the factories that build one program mode's page (editor, DVD
// mode, prints mode, cart). buildMode() builds the page, adds it to the main
// window's stack of mode pages and hands the mode its page, its controller
// and the docks it shows.
class ETModeFactory : public ETFactory
{
    Q_OBJECT

public:
    explicit ETModeFactory(ETController* controller);
    ~ETModeFactory() override;

    virtual void buildMode() = 0;
};
