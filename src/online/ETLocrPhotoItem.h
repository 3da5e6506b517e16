// One photo of a locr photo reply: path, name and ext from the photo
// element's attributes, the rest from its children of the same names.
#pragma once

#include <QDomElement>
#include <QString>

class ETLocrPhotoItem
{
public:
    QString path;
    QString name;
    QString ext;
    QString photo_id;
    QString photo_url;
    QString photo_file_url;
    QString latitude;
    QString longitude;
    QString location_name;
    QString caption;
    QString created;
    QString submitted;
    QString user_name;
    QString user_url;

    // The record of a photo element; missing parts give empty fields.
    static ETLocrPhotoItem fromElement(const QDomElement& photo);
};
