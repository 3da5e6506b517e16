// The result list of a locr search: the pictures made from downloaded
// thumbnails, shown with the photo's caption and a tool tip of place and
// coordinates, in a small font. The photo record of a picture is found
// through the picture's online reference.
#pragma once

#include "ETImageListModel.h"

class ETLocrPhotoItem;

class ETImageLocrControllerImageListModel : public ETImageListModel
{
    Q_OBJECT

public:
    explicit ETImageLocrControllerImageListModel(int flags, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // "Ort: …" (only with a place name), "Breitengrad: …", "Längengrad: …".
    static QString toolTip(const ETLocrPhotoItem& item);
};
