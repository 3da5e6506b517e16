// One file entry of a media center folder. The connector fills name (the
// last part of the entry's address, as written), ext (the name's last three
// characters), url (the entry's address), thumbnailUrl ("thumbnailuri") and
// caption (the name again); the place fields stay empty, so the tool tip
// shows 0.00 for both coordinates.
#pragma once

#include "ETOnlinePhotoItem.h"

#include <QString>

class ETMediacenterPhotoItem : public ETOnlinePhotoItem
{
public:
    QString url;
    QString thumbnailUrl;
};
