// One folder of the media center store shown as an album: the fields of a
// locr album, of which the connector fills id ("0"), name (the folder's
// decoded name), photos_count (its file entries) and user_url (the folder's
// address as the listing gave it).
#pragma once

#include <QMetaType>
#include <QString>

class ETMediacenterAlbum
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

// Album items of the media center page carry the record as their data.
Q_DECLARE_METATYPE(ETMediacenterAlbum*)
