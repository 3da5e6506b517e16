// The result list of the media center connector: pictures made from
// downloaded thumbnails, shown with the file's name and a tool tip of place
// and coordinates as the locr list shows them. The file record of a picture
// is found through the picture's online reference.
#pragma once

#include "ETOnlineResultListModel.h"

class ETImageMediacenterControllerImageListModel : public ETOnlineResultListModel
{
    Q_OBJECT

public:
    explicit ETImageMediacenterControllerImageListModel(int flags, QObject* parent = nullptr);

protected:
    QVariant recordText(qint64 reference) const override;
    QVariant recordToolTip(qint64 reference) const override;
};
