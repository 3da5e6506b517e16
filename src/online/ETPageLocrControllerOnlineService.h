// The page of the locr service in the web-album panel: the user's albums,
// the album's pictures a page at a time (back to the first page when
// another album is shown), and uploads of pictures dropped onto an album or
// onto the picture view. Thumbnails are kept as "locr_<name>.<ext>" (made
// safe) in the connector's thumbnail folder; the full-size address is the
// picture's largest size.
#pragma once

#include "ETLocrPhotoItem.h"
#include "ETPageControllerOnlineService.h"

#include <memory>
#include <vector>

class ETLocrAlbum;

class ETPageLocrControllerOnlineService : public ETPageControllerOnlineService
{
    Q_OBJECT

public:
    static ETPageLocrControllerOnlineService* instance();
    ~ETPageLocrControllerOnlineService() override;

public slots:
    void itemTreeModelTabActivated(const QModelIndex& index) override;
    void currentIndexChanged(int index) override;

protected:
    QString uploadAlbumName(const QModelIndex& index) const override;

private:
    ETPageLocrControllerOnlineService();

    std::vector<std::unique_ptr<ETLocrPhotoItem>> m_photos;
};
