#include "ETImageMediacenterControllerImageListModel.h"

#include "ETImage.h"
#include "ETImageLocrControllerImageListModel.h"
#include "ETLocrPhotoItem.h"
#include "ETMediacenterAPI.h"
#include "ETOnlineService.h"

ETImageMediacenterControllerImageListModel::ETImageMediacenterControllerImageListModel(int flags, QObject* parent)
    : ETImageListModel(flags, parent)
{
}

QString ETImageMediacenterControllerImageListModel::toolTip(const ETMediacenterPhotoItem& item)
{
    // The same lines as a locr picture's.
    ETLocrPhotoItem place;
    place.latitude = item.latitude;
    place.longitude = item.longitude;
    place.location_name = item.location_name;
    return ETImageLocrControllerImageListModel::toolTip(place);
}

QVariant ETImageMediacenterControllerImageListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return QVariant();
    ETImage* image = imageAt(index.row());
    if (!image)
        return QVariant();
    const ETMediacenterPhotoItem* item =
        ETMediacenterAPI::photoForReference(ETOnlineService::recordReference(image));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item ? QVariant(item->caption) : QVariant();
    case Qt::ToolTipRole:
        return item ? QVariant(toolTip(*item)) : QVariant();
    default:
        return resultPictureData(image, role);
    }
}
