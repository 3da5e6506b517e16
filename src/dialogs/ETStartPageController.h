#pragma once

#include "ETController.h"

// The controller of the start page (program mode 0). It keeps every
// operation of a controller at its default, so the start page may always be
// left.
class ETStartPageController : public ETController
{
    Q_OBJECT

public:
    ETStartPageController();
};
