// One size of a Flickr photo as the service lists it: the pixel size, the
// address of the image file and of the photo's page. Shared between the
// photo's size map and its readers.
#pragma once

#include <QString>

class ETFlickrPhotoSize
{
public:
    int width = 0;
    int height = 0;
    // The image file.
    QString source;
    // The photo's page at the service.
    QString url;
};
