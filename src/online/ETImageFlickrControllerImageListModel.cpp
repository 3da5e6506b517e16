#include "ETImageFlickrControllerImageListModel.h"

#include "ETFlickrAPI.h"
#include "ETImage.h"
#include "ETMetaData.h"

#include <QFont>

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
    const ETFlickrPhoto* photo = image->metaData()
        ? ETFlickrAPI::photoForReference(image->metaData()->value(ETMetaData::OnlineId).toLongLong())
        : nullptr;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return photo ? QVariant(photo->title) : QVariant();
    case Qt::DecorationRole:
        return iconFor(image);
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
    case Qt::FontRole:
        return QFont(QStringLiteral("Arial"), 8);
    case Qt::SizeHintRole:
        return iconSize() + QSize(0, 20);
    case ImageRole:
        return QVariant::fromValue(image);
    default:
        return QVariant();
    }
}
