#include "ETImageFlickrControllerImageListModel.h"

#include "ETFlickrAPI.h"
#include "ETImage.h"
#include "ETOnlineService.h"


ETImageFlickrControllerImageListModel::ETImageFlickrControllerImageListModel(int flags, QObject* parent)
    : ETImageListModel(flags, parent)
{
}

QVariant ETImageFlickrControllerImageListModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model() || index.row() >= rowCount())
        return QVariant();
    ETImage* image = imageAt(index.row());
    if (!image)
        return QVariant();
    const ETFlickrPhoto* photo = ETFlickrAPI::photoForReference(ETOnlineService::recordReference(image));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return photo ? QVariant(photo->title) : QVariant();
    case Qt::ToolTipRole: {
        if (!photo)
            return QVariant();
        QString tip = tr("Titel: %1\nOriginal: %2").arg(photo->title, ETFlickrAPI::photoFileUrl(*photo, 6));
        if (photo->tags) {
            tip += QStringLiteral("\n") + tr("Tags") + QStringLiteral(":");
            bool first = true;
            for (const QString& text : std::as_const(*photo->tags)) {
                if (!first)
                    tip += QLatin1Char(',');
                tip += QLatin1Char(' ') + text;
                first = false;
            }
        }
        // Titles and tags come from the service.
        return plainToolTip(tip);
    }
    default:
        return resultPictureData(image, role);
    }
}
