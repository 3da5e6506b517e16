// One file entry of a media center folder. The connector fills name (the
// last part of the entry's address, as written), ext (the name's last three
// characters), url (the entry's address), thumbnailUrl ("thumbnailuri") and
// caption (the name again); the place fields stay empty, so the tool tip
// shows 0.00 for both coordinates.
#pragma once

#include <QString>

class ETMediacenterPhotoItem
{
public:
    QString path;
    QString name;
    QString ext;
    QString photo_id;
    QString url;
    QString thumbnailUrl;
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
