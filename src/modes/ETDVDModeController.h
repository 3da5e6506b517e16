#pragma once

#include "ETController.h"

// The controller of the DVD slideshow mode: turns the marked pictures and
// makes one the cover.
class ETDVDModeController : public ETController
{
    Q_OBJECT

public:
    static ETDVDModeController* instance();

public slots:
    void turnMarkedCCW();
    void turnMarkedCW();
    void makeMarkedCover();

private:
    ETDVDModeController();
};
