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

    // The files of the folder shown.
    int photoCount() const { return int(m_photos.size()); }

    ETImageListView* createPicturesView(QWidget* parent) override;
    bool login(bool logIn) override;
    void loadSettings() override;
    void treeDragEnter(QDragEnterEvent* event) override;
    void treeDragMove(QDragMoveEvent* event) override;
    void dropOnTreeItem(QDropEvent* event, const ETImageList& images, const QModelIndex& index) override;
    void dropOnPicturesView(const ETImageList& images) override;

public slots:
    void itemTreeModelTabActivated(const QModelIndex& index) override;
    void currentIndexChanged(int index) override;

protected:
    bool isLoggedIn() const override;
    QString loggedInUser() const override;
    int runLogin() override;

private:
    ETPageMediacenterControllerOnlineService();
    // Copies of the folders of the tree, depth first.
    QList<ETMediacenterAlbum> treeFolders() const;
    // Uploads the pictures into the folder (null: the root); one box with
    // the failures after all pictures.
    void upload(const ETImageList& images, const ETMediacenterAlbum* album);

    std::vector<std::unique_ptr<ETMediacenterPhotoItem>> m_photos;
};
