#include "ETLocrImageListView.h"

#include "ETImage.h"
#include "ETLocrAPI.h"
#include "ETMetaData.h"
#include "ETPlatformIndependent.h"

#include <QContextMenuEvent>
#include <QMenu>

ETLocrImageListView::ETLocrImageListView(QWidget* parent, int viewFlags)
    : ETImageListView(parent, viewFlags)
{
}

QUrl ETLocrImageListView::gotoAddress() const
{
    const ETImageList selected = selectedImages();
    if (selected.size() != 1 || !selected.first()->metaData())
        return QUrl();
    const ETLocrPhotoItem* item =
        ETLocrAPI::photoForReference(selected.first()->metaData()->value(ETMetaData::OnlineId).toLongLong());
    if (!item || item->photo_url.isEmpty())
        return QUrl();
    // The address comes from the service: only web pages are opened.
    const QUrl url(item->photo_url, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

QStringList ETLocrImageListView::contextMenuEntries() const
{
    QStringList entries;
    if (!gotoAddress().isEmpty())
        entries << tr("Mehr lesen...");
    return entries;
}

void ETLocrImageListView::actionGoto()
{
    const QUrl url = gotoAddress();
    if (!url.isEmpty())
        ETPlatformIndependent::startBrowser(url);
}

void ETLocrImageListView::contextMenuEvent(QContextMenuEvent* event)
{
    if (selectedImages().isEmpty())
        return;
    QMenu menu(this);
    if (!contextMenuEntries().isEmpty())
        menu.addAction(tr("Mehr lesen..."), this, &ETLocrImageListView::actionGoto);
    if (!menu.actions().isEmpty())
        menu.exec(event->globalPos());
}
