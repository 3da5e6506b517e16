/*
 * Turns the rows of a picture list into a view's data. The record reference of a row's picture
 * goes to the two record methods, which give nothing here, for its text and tool tip; other roles
 * fall to the base list's picture data.
 */
#include "ETOnlineResultListModel.h"

#include "ETImage.h"
#include "ETOnlinePhotoItem.h"
#include "ETOnlineService.h"

ETOnlineResultListModel::ETOnlineResultListModel(int flags, QObject* parent)
    : ETImageListModel(flags, parent)
{
}

QString ETOnlineResultListModel::toolTip(const ETOnlinePhotoItem& item)
{
    QString tip;
    if (!item.location_name.isEmpty())
        tip += tr("Ort") + QStringLiteral(": ") + item.location_name + QLatin1Char('\n');
    // Two decimals, padded to five characters: 48.137 gives "48.14" and 8.5 gives " 8.50". A value
    // that is no number counts as 0 and shows as " 0.00".
    tip += tr("Breitengrad") + QStringLiteral(": ") + QString::asprintf("%5.2f", item.latitude.toDouble());
    tip += QLatin1Char('\n') + tr("Längengrad") + QStringLiteral(": ")
        + QString::asprintf("%5.2f", item.longitude.toDouble());
    // The place's name comes from the service.
    return plainToolTip(tip);
}

QVariant ETOnlineResultListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return QVariant();
    ETImage* image = imageAt(index.row());
    if (!image)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return recordText(ETOnlineService::recordReference(image));
    case Qt::ToolTipRole:
        return recordToolTip(ETOnlineService::recordReference(image));
    default:
        return resultPictureData(image, role);
    }
}

QVariant ETOnlineResultListModel::recordText(qint64 reference) const
{
    Q_UNUSED(reference);
    return QVariant();
}

QVariant ETOnlineResultListModel::recordToolTip(qint64 reference) const
{
    Q_UNUSED(reference);
    return QVariant();
}
