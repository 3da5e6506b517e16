// One album of a photo service with albums, with the fields of the
// services' album lists; a connector fills what its service gives.
#pragma once

#include <QString>

class ETOnlineAlbum
{
public:
    QString id = QStringLiteral("0");
    QString name;
    QString privacy;
    QString photos_count;
    QString thumbnail_id;
    QString thumbnail_url;
    QString description;
    QString tags;
    QString created;
    QString owner_name;
    QString user_url;
};
