/*
 * Gives access to the single book preview controller, created at the first call and kept until the
 * process ends.
 */
#include "ETPhotoFunPreviewControllerBook.h"

ETPhotoFunPreviewControllerBook* ETPhotoFunPreviewControllerBook::instance()
{
    static ETPhotoFunPreviewControllerBook* controller = new ETPhotoFunPreviewControllerBook;
    return controller;
}

ETPhotoFunPreviewControllerBook::ETPhotoFunPreviewControllerBook()
    : ETPhotoFunPreviewControllerAbstract("ETPhotoFunPreviewControllerBook")
{
}
