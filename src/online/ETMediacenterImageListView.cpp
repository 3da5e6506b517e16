#include "ETMediacenterImageListView.h"

#include "ETImage.h"
#include "ETMediacenterAPI.h"
#include "ETMetaData.h"
#include "ETPlatformIndependent.h"

#include <QContextMenuEvent>
#include <QMenu>

ETMediacenterImageListView::ETMediacenterImageListView(QWidget* parent, int viewFlags)
    : ETImageListView(parent, viewFlags)
{
}

QUrl ETMediacenterImageListView::gotoAddress() const
{
    const ETImageList selected = selectedImages();
    if (selected.size() != 1 || !selected.first()->metaData())
        return QUrl();
    const ETMediacenterPhotoItem* item =
        ETMediacenterAPI::photoForReference(selected.first()->metaData()->value(ETMetaData::OnlineId).toLongLong());
    return item ? ETMediacenterAPI::storeAddress(item->url) : QUrl();
}

QStringList ETMediacenterImageListView::contextMenuEntries() const
{
    QStringList entries;
    if (!gotoAddress().isEmpty())
        entries << tr("Mehr lesen...");
    return entries;
}

void ETMediacenterImageListView::actionGoto()
{
    const QUrl url = gotoAddress();
    if (!url.isEmpty())
        ETPlatformIndependent::startBrowser(url);
}

void ETMediacenterImageListView::contextMenuEvent(QContextMenuEvent* event)
{
    if (selectedImages().isEmpty())
        return;
    QMenu menu(this);
    if (!contextMenuEntries().isEmpty())
        menu.addAction(tr("Mehr lesen..."), this, &ETMediacenterImageListView::actionGoto);
    if (!menu.actions().isEmpty())
        menu.exec(event->globalPos());
}
