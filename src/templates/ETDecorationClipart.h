#pragma once

#include "ETAbstractDecoration.h"

// A clipart: a picture placed on a page as an area of its own.
class ETDecorationClipart : public ETAbstractDecoration
{
    Q_OBJECT

public:
    using ETAbstractDecoration::ETAbstractDecoration;
};
