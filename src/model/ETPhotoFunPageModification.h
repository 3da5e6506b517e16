#pragma once

#include "ETEnumRegistryTypes.h"
#include "ETTemplateList.h"

#include <QColor>
#include <QList>
#include <QString>

class ETCalendariumParameters;
class ETImage;

// One prepared change of a page: the templates and pictures to put on it,
// how the pictures are placed, an optional photo background, headline and
// calendar parameters, and the page type it is meant for. A plain record:
// it owns none of the templates, pictures or parameters it names.
class ETPhotoFunPageModification
{
public:
    ETPhotoFunPageModification(int templateMode, int imageMode, int value3, int value4, int value5, int pageType);
    ~ETPhotoFunPageModification();

    ETPhotoFunPageModification(const ETPhotoFunPageModification&) = delete;
    ETPhotoFunPageModification& operator=(const ETPhotoFunPageModification&) = delete;

    ETTemplateList templates;
    QList<ETImage*> images;
    int value3;
    int value5;
    int value4;
    // The mode handed with the templates to the page-templates operation.
    int templateMode;
    // 1 overwrite the picture areas, 2 overwrite the first and fill the empty
    // ones, 3 fill the empty ones, 5 fill the empty ones or create new ones;
    // any other value places no picture.
    int imageMode;
    ETPhotoFunPageType pageType;
    int imageBackgroundOption = 0;
    ETImage* imageBackground = nullptr;
    QString headline;
    QColor color{Qt::black};
    ETCalendariumParameters* calendarParameters = nullptr;
};
