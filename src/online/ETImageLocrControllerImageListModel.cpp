#include "ETImageLocrControllerImageListModel.h"

#include "ETImage.h"
#include "ETLocrAPI.h"
#include "ETOnlineService.h"


ETImageLocrControllerImageListModel::ETImageLocrControllerImageListModel(int flags, QObject* parent)
    : ETImageListModel(flags, parent)
{
}

QString ETImageLocrControllerImageListModel::toolTip(const ETLocrPhotoItem& item)
{
    QString tip;
    if (!item.location_name.isEmpty())
        tip += tr("Ort") + QStringLiteral(": ") + item.location_name + QLatin1Char('\n');
    tip += tr("Breitengrad") + QStringLiteral(": ") + QString::asprintf("%5.2f", item.latitude.toDouble());
    tip += QLatin1Char('\n') + tr("Längengrad") + QStringLiteral(": ")
        + QString::asprintf("%5.2f", item.longitude.toDouble());
    // The place's name comes from the service.
    return plainToolTip(tip);
}

QVariant ETImageLocrControllerImageListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return QVariant();
    ETImage* image = imageAt(index.row());
    if (!image)
        return QVariant();
    const ETLocrPhotoItem* item = ETLocrAPI::photoForReference(ETOnlineService::recordReference(image));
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
