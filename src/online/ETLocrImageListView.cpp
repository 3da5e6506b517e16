/*
 * Turns the selected picture's reference into the web address of its photo page, or into an empty
 * address when a check fails.
 */
#include "ETLocrImageListView.h"

#include "ETLocrAPI.h"

ETLocrImageListView::ETLocrImageListView(QWidget* parent, int viewFlags)
    : ETOnlineResultListView(parent, viewFlags)
{
}

QUrl ETLocrImageListView::gotoAddress() const
{
    const ETLocrPhotoItem* item = ETLocrAPI::photoForReference(selectedReference());
    if (!item || item->photo_url.isEmpty())
        return QUrl();
    // The address comes from the service: only web pages are opened.
    const QUrl url(item->photo_url, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A relative address such as photo/5 parses as valid but has no host, so it is refused here.
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}
