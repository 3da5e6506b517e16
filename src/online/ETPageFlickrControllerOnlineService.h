// The page of the Flickr service in the web-album panel: the user's photo
// sets as albums, the user's own photos under "Alle Bilder" a page at a
// time, and uploads of pictures dropped onto "Alle Bilder" or a set (the
// picture view takes no drops). Thumbnails are numbered by the connector's
// counter of the run, so that no two files of its thumbnail folder share a
// name; the full-size address comes from the photo's sizes.
#pragma once

#include "ETFlickrPhoto.h"
#include "ETPageControllerOnlineService.h"

#include <memory>
#include <vector>

class ETPageFlickrControllerOnlineService : public ETPageControllerOnlineService
{
    Q_OBJECT

public:
    static ETPageFlickrControllerOnlineService* instance();
    ~ETPageFlickrControllerOnlineService() override;

    // A picture view that takes no drops.
    ETImageListView* createPicturesView(QWidget* parent) override;
    // Uploads each picture; onto a set, each uploaded photo is added to it.
    // One box after all pictures when any upload failed.
    void dropOnTreeItem(QDropEvent* event, const ETImageList& images, const QModelIndex& index) override;
    // Nothing: this page uploads only what is dropped onto the tree.
    void dropOnPicturesView(const ETImageList& images) override;

public slots:
    void itemTreeModelTabActivated(const QModelIndex& index) override;
    void currentIndexChanged(int index) override;

private:
    ETPageFlickrControllerOnlineService();
    void loadPhotoThumbnails();

    std::vector<std::unique_ptr<ETFlickrPhoto>> m_photos;
};
