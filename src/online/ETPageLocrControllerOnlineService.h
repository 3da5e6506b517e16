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

    // The photos of the page shown.
    int photoCount() const { return int(m_photos.size()); }

    ETImageListView* createPicturesView(QWidget* parent) override;
    bool login(bool logIn) override;
    void loadSettings() override;
    void treeDragEnter(QDragEnterEvent* event) override;
    void treeDragMove(QDragMoveEvent* event) override;
    void dropOnTreeItem(QDropEvent* event, const ETImageList& images, const QModelIndex& index) override;
    void dropOnPicturesView(const ETImageList& images) override;

    // The box text of a failed upload: the service's message, else
    // "Das Bild <name> konnte nicht hinzugefügt werden!".
    static QString uploadFailureText(const QString& message, const QString& fileName);

public slots:
    void itemTreeModelTabActivated(const QModelIndex& index) override;
    void currentIndexChanged(int index) override;

protected:
    bool isLoggedIn() const override;
    QString loggedInUser() const override;
    int runLogin() override;

private:
    ETPageLocrControllerOnlineService();
    // Uploads the pictures into the album (null: none); one box with the
    // failures after all pictures.
    void upload(const ETImageList& images, const ETLocrAlbum* album);

    std::vector<std::unique_ptr<ETLocrPhotoItem>> m_photos;
};
