// The result list of a locr search: the pictures made from downloaded
// thumbnails, shown with the photo's caption and a tool tip of place and
// coordinates, in a small font. The photo record of a picture is found
// through the picture's online reference.
#pragma once

#include "ETOnlineResultListModel.h"

class ETImageLocrControllerImageListModel : public ETOnlineResultListModel
{
    Q_OBJECT

public:
    explicit ETImageLocrControllerImageListModel(int flags, QObject* parent = nullptr);

protected:
    QVariant recordText(qint64 reference) const override;
    QVariant recordToolTip(qint64 reference) const override;
};
