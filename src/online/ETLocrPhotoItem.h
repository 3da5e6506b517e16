// One photo of a locr photo reply: path, name and ext from the photo
// element's attributes, the rest from its children of the same names.
#pragma once

#include "ETOnlinePhotoItem.h"

#include <QDomElement>
#include <QString>

class ETLocrPhotoItem : public ETOnlinePhotoItem
{
public:
    // The photo's page at the service.
    QString photo_url;

    // The record of a photo element; missing parts give empty fields.
    static ETLocrPhotoItem fromElement(const QDomElement& photo);
};
