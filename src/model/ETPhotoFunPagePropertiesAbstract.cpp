#include "ETPhotoFunPagePropertiesAbstract.h"

ETPhotoFunPagePropertiesAbstract::~ETPhotoFunPagePropertiesAbstract() = default;
