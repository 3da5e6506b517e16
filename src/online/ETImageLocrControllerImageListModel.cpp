/*
 * Looks up the locr record behind a picture's reference and returns its caption or tool tip. When
 * no record is found, both methods return an invalid QVariant instead of an empty text.
 */
#include "ETImageLocrControllerImageListModel.h"

#include "ETLocrAPI.h"

ETImageLocrControllerImageListModel::ETImageLocrControllerImageListModel(int flags, QObject* parent)
    : ETOnlineResultListModel(flags, parent)
{
}

QVariant ETImageLocrControllerImageListModel::recordText(qint64 reference) const
{
    const ETLocrPhotoItem* item = ETLocrAPI::photoForReference(reference);
    return item ? QVariant(item->caption) : QVariant();
}

QVariant ETImageLocrControllerImageListModel::recordToolTip(qint64 reference) const
{
    const ETLocrPhotoItem* item = ETLocrAPI::photoForReference(reference);
    return item ? QVariant(toolTip(*item)) : QVariant();
}
