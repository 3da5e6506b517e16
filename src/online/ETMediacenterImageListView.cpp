/*
 * Leads from the selected picture's reference to its kept record and on to the file's address,
 * confined to the store's origin.
 */
#include "ETMediacenterImageListView.h"

#include "ETMediacenterAPI.h"

ETMediacenterImageListView::ETMediacenterImageListView(QWidget* parent, int viewFlags)
    : ETOnlineResultListView(parent, viewFlags)
{
}

QUrl ETMediacenterImageListView::gotoAddress() const
{
    const ETMediacenterPhotoItem* item = ETMediacenterAPI::photoForReference(selectedReference());
    return item ? ETMediacenterAPI::storeAddress(item->url) : QUrl();
}
