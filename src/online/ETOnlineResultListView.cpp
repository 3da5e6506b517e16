/*
 * Connects the one selected picture with its page at the service. The context menu and actionGoto
 * both ask gotoAddress, so an empty address hides the entry and makes the action do nothing.
 */
#include "ETOnlineResultListView.h"

#include "ETImage.h"
#include "ETImageList.h"
#include "ETOnlineService.h"
#include "ETPlatformIndependent.h"

#include <QContextMenuEvent>
#include <QMenu>

ETOnlineResultListView::ETOnlineResultListView(QWidget* parent, int viewFlags)
    : ETImageListView(parent, viewFlags)
{
}

QUrl ETOnlineResultListView::gotoAddress() const
{
    return QUrl();
}

qint64 ETOnlineResultListView::selectedReference() const
{
    const ETImageList selected = selectedImages();
    // Zero and several pictures both end here, as does a picture without metadata. The size is
    // tested first because first() must not be called on an empty list.
    if (selected.size() != 1 || !selected.first()->metaData())
        return 0;
    return ETOnlineService::recordReference(selected.first());
}

QStringList ETOnlineResultListView::contextMenuEntries() const
{
    QStringList entries;
    if (!gotoAddress().isEmpty())
        entries << tr("Mehr lesen...");
    return entries;
}

void ETOnlineResultListView::actionGoto()
{
    const QUrl url = gotoAddress();
    if (!url.isEmpty())
        ETPlatformIndependent::startBrowser(url);
}

void ETOnlineResultListView::contextMenuEvent(QContextMenuEvent* event)
{
    if (selectedImages().isEmpty())
        return;
    QMenu menu(this);
    if (!contextMenuEntries().isEmpty())
        menu.addAction(tr("Mehr lesen..."), this, &ETOnlineResultListView::actionGoto);
    if (!menu.actions().isEmpty())
        menu.exec(event->globalPos());
}
