// One photo of a Flickr result page or photo set: the service's ids and
// secrets that form its file addresses, its title, and what the per-photo
// calls added (tags, sizes). The connector keeps the records for the whole
// run: result pictures refer to them by their metadata.
#pragma once

#include "ETFlickrPhotoSize.h"

#include <QMap>
#include <QSharedPointer>
#include <QString>

class ETFlickrPhoto
{
public:
    // Tag id to tag text; null until the photo's information named tags.
    QSharedPointer<QMap<QString, QString>> tags;
    // Size label ("Original", "Large" …) to size; empty until asked.
    QMap<QString, QSharedPointer<ETFlickrPhotoSize>> sizes;
    QString id;
    QString owner;
    // Forms the file names of the scaled copies.
    QString secret;
    QString server;
    QString farm;
    QString title;
    // The original file's extension.
    QString originalformat;
    // Empty when the owner does not offer the original.
    QString originalsecret;
};
