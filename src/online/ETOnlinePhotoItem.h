// What the photo records of the services with albums share: the file's
// place at the service (path, name, ext), its ids and the photo's caption,
// place and dates, named as the services' replies name them. Each
// connector's record adds its own addresses.
#pragma once

#include <QString>

class ETOnlinePhotoItem
{
public:
    QString path;
    QString name;
    QString ext;
    QString photo_id;
    QString photo_file_url;
    QString latitude;
    QString longitude;
    QString location_name;
    QString caption;
    QString created;
    QString submitted;
    QString user_name;
    QString user_url;
};
