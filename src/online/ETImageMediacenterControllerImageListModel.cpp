/*
 * Answers the list's text and tool tip requests from the media center record that the picture's
 * reference leads to. The lookup may give null, and then an invalid QVariant tells the view there
 * is nothing to show.
 */
#include "ETImageMediacenterControllerImageListModel.h"

#include "ETMediacenterAPI.h"

ETImageMediacenterControllerImageListModel::ETImageMediacenterControllerImageListModel(int flags, QObject* parent)
    : ETOnlineResultListModel(flags, parent)
{
}

QVariant ETImageMediacenterControllerImageListModel::recordText(qint64 reference) const
{
    const ETMediacenterPhotoItem* item = ETMediacenterAPI::photoForReference(reference);
    return item ? QVariant(item->caption) : QVariant();
}

QVariant ETImageMediacenterControllerImageListModel::recordToolTip(qint64 reference) const
{
    const ETMediacenterPhotoItem* item = ETMediacenterAPI::photoForReference(reference);
    return item ? QVariant(toolTip(*item)) : QVariant();
}
