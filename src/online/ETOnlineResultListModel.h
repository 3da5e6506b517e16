// The result list of a photo service: the pictures made from downloaded
// thumbnails, each shown with the text and tool tip of its photo record
// (found through the picture's online reference), in a small font. The
// connector's list names the text and the tool tip of a record.
#pragma once

#include "ETImageListModel.h"

#include <QVariant>

class ETOnlinePhotoItem;

class ETOnlineResultListModel : public ETImageListModel
{
    Q_OBJECT

public:
    explicit ETOnlineResultListModel(int flags, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The place lines of a photo: "Ort: …" (only with a place name),
    // "Breitengrad: …", "Längengrad: …".
    static QString toolTip(const ETOnlinePhotoItem& item);

protected:
    // The shown text and the tool tip of the record of a reference; none
    // when the run keeps no record under it (none here).
    virtual QVariant recordText(qint64 reference) const;
    virtual QVariant recordToolTip(qint64 reference) const;
};
