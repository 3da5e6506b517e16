#pragma once

#include "ETPhotoFunPreviewControllerAbstract.h"

// The preview of books, calendars and gifts: one per process.
class ETPhotoFunPreviewControllerBook : public ETPhotoFunPreviewControllerAbstract
{
    Q_OBJECT

public:
    static ETPhotoFunPreviewControllerBook* instance();

private:
    ETPhotoFunPreviewControllerBook();
};
