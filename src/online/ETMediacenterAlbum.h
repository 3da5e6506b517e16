// One folder of the media center store shown as an album, of which the
// connector fills id ("0"), name (the folder's decoded name), photos_count
// (its file entries) and user_url (the folder's address as the listing gave
// it).
#pragma once

#include "ETOnlineAlbum.h"

#include <QMetaType>

class ETMediacenterAlbum : public ETOnlineAlbum
{
};

// Album items of the media center page carry the record as their data.
Q_DECLARE_METATYPE(ETMediacenterAlbum*)
