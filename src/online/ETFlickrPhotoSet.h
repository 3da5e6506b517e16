// One photo set of the logged-in Flickr user as the set list names it:
// the set's ids, its cover photo's file data (whose farm also serves every
// photo of the set), the number of photos, title and description.
#pragma once

#include <QMetaType>
#include <QString>

class ETFlickrPhotoSet
{
public:
    QString id;
    // The cover photo.
    QString primary;
    QString secret;
    QString server;
    // The number of photos, as text.
    QString photos;
    QString farm;
    QString title;
    QString description;
};

// Album items of the web-album pages carry the record as their data.
Q_DECLARE_METATYPE(ETFlickrPhotoSet*)
