#include "ETPhotoFunSurrounding.h"

ETPhotoFunSurrounding::~ETPhotoFunSurrounding() = default;

bool ETPhotoFunSurrounding::isResponsibleFor(const ETPhotoFunPagePropertiesAbstract*, int, int) const
{
    return false;
}
