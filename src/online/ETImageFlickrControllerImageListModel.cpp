/*
 * Resolves a picture's reference to its Flickr record and builds the list text and tool tip from
 * it. An unknown reference yields an invalid QVariant, so the view gets no text.
 */
#include "ETImageFlickrControllerImageListModel.h"

#include "ETFlickrAPI.h"

ETImageFlickrControllerImageListModel::ETImageFlickrControllerImageListModel(int flags, QObject* parent)
    : ETOnlineResultListModel(flags, parent)
{
}

QVariant ETImageFlickrControllerImageListModel::recordText(qint64 reference) const
{
    const ETFlickrPhoto* photo = ETFlickrAPI::photoForReference(reference);
    return photo ? QVariant(photo->title) : QVariant();
}

QVariant ETImageFlickrControllerImageListModel::recordToolTip(qint64 reference) const
{
    const ETFlickrPhoto* photo = ETFlickrAPI::photoForReference(reference);
    if (!photo)
        return QVariant();
    // Both values go into one arg() call, which replaces in a single pass: a title containing "%2"
    // stays as it is.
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
