// The page of the media center in the web-album panel: the folders of the
// user's store as a tree below "Alle Bilder" (read at once, one request per
// folder), the files of the chosen folder (no paging: the navigation buttons
// stay off), under "Alle Bilder" the files of every folder a page at a time,
// and uploads of pictures dropped onto a folder or onto the picture view. Thumbnails are kept as "Mediacenter_<name>" (made safe) and
// fetched with the login; the full-size address a picture keeps carries no
// login: the connector has registered it for the store's origin.
#pragma once

#include "ETMediacenterAlbum.h"
#include "ETMediacenterPhotoItem.h"
#include "ETPageControllerOnlineService.h"

#include <QList>

#include <memory>
#include <vector>

class ETPageMediacenterControllerOnlineService : public ETPageControllerOnlineService
{
    Q_OBJECT

public:
    static ETPageMediacenterControllerOnlineService* instance();
    ~ETPageMediacenterControllerOnlineService() override;

public slots:
    void itemTreeModelTabActivated(const QModelIndex& index) override;
    void currentIndexChanged(int index) override;

protected:
    QString uploadAlbumName(const QModelIndex& index) const override;

private:
    ETPageMediacenterControllerOnlineService();
    // Copies of the folders of the tree, depth first.
    QList<ETMediacenterAlbum> treeFolders() const;

    std::vector<std::unique_ptr<ETMediacenterPhotoItem>> m_photos;
};
