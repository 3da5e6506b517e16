// The result list of a Flickr search: the pictures made from downloaded
// thumbnails, shown with the photo's title, a tool tip of title, original
// address and tags, in a small font. The photo record of a picture is found
// through the picture's online reference.
#pragma once

#include "ETOnlineResultListModel.h"

class ETImageFlickrControllerImageListModel : public ETOnlineResultListModel
{
    Q_OBJECT

public:
    explicit ETImageFlickrControllerImageListModel(int flags, QObject* parent = nullptr);

protected:
    QVariant recordText(qint64 reference) const override;
    QVariant recordToolTip(qint64 reference) const override;
};
