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

    // The photos of the page shown.
    int photoCount() const { return int(m_photos.size()); }

    ETImageListView* createPicturesView(QWidget* parent) override;
    bool login(bool logIn) override;
    void loadSettings() override;
    void treeDragEnter(QDragEnterEvent* event) override;
    void treeDragMove(QDragMoveEvent* event) override;
    // Uploads each picture; onto a set, each uploaded photo is added to it.
    // One box after all pictures when any upload failed.
    void dropOnTreeItem(QDropEvent* event, const ETImageList& images, const QModelIndex& index) override;

public slots:
    void itemTreeModelTabActivated(const QModelIndex& index) override;
    void currentIndexChanged(int index) override;

protected:
    bool isLoggedIn() const override;
    QString loggedInUser() const override;
    int runLogin() override;

private:
    ETPageFlickrControllerOnlineService();
    void loadPhotoThumbnails();

    std::vector<std::unique_ptr<ETFlickrPhoto>> m_photos;
};
