// The result list of the media center connector: pictures made from
// downloaded thumbnails, shown with the file's name and a tool tip of place
// and coordinates as the locr list shows them. The file record of a picture
// is found through the picture's online reference.
#pragma once

#include "ETImageListModel.h"

class ETMediacenterPhotoItem;

class ETImageMediacenterControllerImageListModel : public ETImageListModel
{
    Q_OBJECT

public:
    explicit ETImageMediacenterControllerImageListModel(int flags, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // "Ort: …" (only with a place name), "Breitengrad: …", "Längengrad: …".
    static QString toolTip(const ETMediacenterPhotoItem& item);
};
