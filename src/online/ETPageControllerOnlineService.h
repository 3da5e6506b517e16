// Base of the page controllers of the online services with a user account
// in the web-album panel (Flickr, locr, the media center). A page has a
// log-in button, a tree of the user's albums with "Alle Bilder" on top, the
// thumbnails of the album shown with paging, and uploads of pictures dropped
// onto an album. The controller runs what every page shares: the log-in
// button, filling the tree when the service's entry of the services box is
// chosen, the paging buttons and label, the thumbnail downloads and the
// upload progress, the log-in through the service's account and the upload
// of dropped pictures into an album by its name; each service's subclass
// supplies its albums and pictures.
//
// The page factory hands over the page's widgets (not owned); the album
// model and the picture model belong to the controller. Each album item
// keeps its album record (null for "Alle Bilder") in AlbumRole; the
// controller owns the records until the tree is refilled or cleared.
// Everything runs on the GUI thread; service calls and downloads block.
#pragma once

#include "ETController.h"
#include "ETImageList.h"
#include "ETImageListView.h"
#include "ETOnlinePhotoService.h"
#include "ETPageOnlineServicesTreeView.h"
#include "ETProgressDialogController.h"
#include "ETResultPaging.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class ETImage;
class ETImageListModel;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QStandardItemModel;

class ETPageControllerOnlineService : public ETController
{
    Q_OBJECT

public:
    // The item data role of an album item's record: 33, as the stored
    // pages have always used (one above the first user role of older
    // toolkits; this toolkit's user roles start at 256).
    static constexpr int AlbumRole = 33;

    ETPageControllerOnlineService(ETOnlinePhotoService* service, const char* name = "ETPageControllerOnlineService");
    ~ETPageControllerOnlineService() override;

    ETOnlinePhotoService* service() const { return m_service; }
    // The thumbnails of the page: they take drops and are dragged as copies
    // (a picture put onto a page stays listed, marked as used).
    ETImageListModel* picturesModel() const { return m_picturesModel; }
    QStandardItemModel* albumModel() const { return m_albumModel; }

    // The page's widgets, handed over by the page factory.
    void setLoginButton(QPushButton* button);
    QPushButton* loginButton() const { return m_loginButton; }
    void setTreeView(ETPageOnlineServicesTreeView* view);
    ETPageOnlineServicesTreeView* treeView() const { return m_treeView; }
    void setPagingLabel(QLabel* label) { m_pagingLabel = label; }
    QLabel* pagingLabel() const { return m_pagingLabel; }
    void setNavigationButtons(QAbstractButton* first, QAbstractButton* previous, QAbstractButton* next,
                              QAbstractButton* last);
    // The picture view made by createPicturesView; null before.
    ETImageListView* picturesView() const { return m_picturesView; }

    const ETResultPaging& paging() const { return m_paging; }

    // The first, previous, next or last page, then the tree's current album
    // again.
    void navigate(ETOnlineService::Navigate navigate);
    // Hides the paging label or shows it with the caption of the paging.
    void updatePagingLabel(bool hide);

    // The log-in button's text: "\"<user>\" abmelden" while a user is
    // logged in, else "Anmelden".
    virtual void updateLoginButton();
    // Makes the page's picture view over the picture model inside parent
    // and registers it with the image panel's controller: pictures dropped
    // onto it go to dropOnPicturesView.
    virtual ETImageListView* createPicturesView(QWidget* parent);
    // The service's login (true) or logout (false).
    virtual bool login(bool logIn);
    // The service reads its stored login.
    virtual void loadSettings();
    // The tree takes the drags of pictures.
    virtual void treeDragEnter(QDragEnterEvent* event);
    virtual void treeDragMove(QDragMoveEvent* event);
    // Uploads the pictures into the album of the item at index (event: the
    // drop, null when the drop was not an event).
    virtual void dropOnTreeItem(QDropEvent* event, const ETImageList& images, const QModelIndex& index);
    // Uploads the pictures into the album of the tree's current item.
    virtual void dropOnPicturesView(const ETImageList& images);

    // The box text of a failed upload: the service's message, else
    // "Das Bild <name> konnte nicht hinzugefügt werden!".
    static QString uploadFailureText(const QString& message, const QString& fileName);

    // The album record of an item; null for "Alle Bilder" and for items of
    // other types.
    template <typename Album>
    static Album* albumAt(const QModelIndex& index)
    {
        const QVariant value = index.data(AlbumRole);
        return value.metaType() == QMetaType::fromType<Album*>() ? value.value<Album*>() : nullptr;
    }

signals:
    void addImageModel(ETImage* image);
    // A thumbnail for the page's picture model.
    void addImageModelTab(ETImage* image);

public slots:
    // Shows one page of the album at index.
    virtual void itemTreeModelTabActivated(const QModelIndex& index);
    // The log-in button's action: logs in ("Anmelden") or out.
    virtual void loginTab();
    void navigateFirst();
    void navigatePrevious();
    void navigateNext();
    void navigateLast();
    // Refills the album tree when index is the service's entry in the
    // services box and a user is logged in.
    virtual void currentIndexChanged(int index);

protected:
    // Whether the service has a logged-in user and who it is.
    bool isLoggedIn() const;
    QString loggedInUser() const;
    // The service's interactive log-in: 1 success, 0 cancelled, -1 failed.
    int runLogin();
    // The name of the album of an item that uploads go to; null for "Alle
    // Bilder" (and here).
    virtual QString uploadAlbumName(const QModelIndex& index) const;

    // The pages' rule for the tree: whether index is the service's own
    // entry (never the overview's 0).
    bool isOwnIndex(int index) const;
    // Whether index is the service's own entry; its page then shows who is
    // logged in now (a login made elsewhere, such as the overview's upload
    // option, included).
    bool showsOwnPage(int index);
    // Empties the tree and the records it shows; the next item activated
    // counts as another one.
    void clearAlbums();
    // Refills the tree: "Alle Bilder" with a null record, then one item per
    // album (text, record as the item's data) in order; the root expanded.
    // The controller keeps the records and deletes them with the tree
    // (deleteRecord deletes one).
    void fillAlbums(const QVariant& nullRecord, const QList<QPair<QString, QVariant>>& albums,
                    const std::function<void(const QVariant&)>& deleteRecord);
    // fillAlbums with the service's album records (taken over), each shown
    // by its text (a member or function of the record).
    template <typename Album, typename Text>
    void fillAlbumRecords(const QList<Album*>& albums, Text text)
    {
        QList<QPair<QString, QVariant>> items;
        for (Album* album : albums)
            items.append({std::invoke(text, *album), QVariant::fromValue(album)});
        fillAlbums(QVariant::fromValue(static_cast<Album*>(nullptr)), items,
                   [](const QVariant& record) { delete record.value<Album*>(); });
    }
    // Hands a record that the service put into the tree itself to the
    // controller, which deletes it with the tree (fillAlbums' deleteRecord).
    void keepAlbumRecord(const QVariant& record) { m_albumRecords << record; }
    // Empties the picture model; the pictures stay (the item registry owns
    // them).
    void clearPictures();
    // The paging of the page.
    ETResultPaging& pagingRef() { return m_paging; }
    // First and previous while an earlier page exists, next and last while
    // a later one does; all off with enabled false.
    void enableNavigation(bool enabled);
    // Whether the item differs from the one activated last (row, column,
    // internal identifier and model); it becomes the last one.
    bool changeLastActivated(const QModelIndex& index);

    // One thumbnail of a page: where it comes from, its file name in the
    // thumbnail folder (made safe here) and the full-size address (asked
    // only after the thumbnail arrived; invalid when there is none).
    struct Thumbnail
    {
        QString address;
        QString fileName;
        std::function<QUrl()> fullSize;
    };
    // Downloads count thumbnails one after the other under the progress
    // "Bilder laden" (thumbnailOf(i) describes the i-th); each arrived one
    // gets its full-size address as its online source and goes to the
    // picture model. A failed download leaves its picture out; a cancel
    // keeps the pictures loaded so far.
    void loadThumbnails(int count, const std::function<Thumbnail(int)>& thumbnailOf);
    // The file of a thumbnail name inside the service's thumbnail folder:
    // the name made safe, never a path outside the folder.
    QString thumbnailFile(const QString& name) const;
    // The file a thumbnail downloads into. Pictures of different albums
    // often share a name ("bild1.jpg"); the file picked for the name stands
    // for one picture in the item registry, so a second picture of that
    // name gets a numbered file of its own ("locr_bild1_1.jpg") and the same
    // address always comes back to the same file.
    QString thumbnailFileFor(const Thumbnail& thumbnail);

    // Runs the request to the service under the wait cursor and a window
    // that names the service waited for: the page waits for the answer.
    // The window's Cancel stops the requests. Whether the service answered
    // (false after a cancel).
    bool askService(const std::function<bool()>& request);
    // Tells the user that the service does not answer now (once the wait
    // cursor is gone), unless the user stopped the wait; the page shows no
    // paging.
    void tellNoAnswer();

    // Keeps the page's picture view (made by createPicturesView) over the
    // picture model and connects it to the image panel's controller.
    void registerPicturesView(ETImageListView* view);

    // Runs upload(picture) for each picture under the progress "Bilder
    // übertragen", a step each; a cancel stops after the current picture.
    void uploadEach(const ETImageList& images, const std::function<void(ETImage*)>& upload);

private:
    // The service's login changed outside this page (its search, the
    // order's upload box): the button and, while the page shows, the albums
    // follow.
    void serviceLoginChanged();
    // Uploads the pictures through the service into the album of that name;
    // one box with the failures after all pictures.
    void uploadInto(const ETImageList& images, const QString& albumName);

    QPointer<ETOnlinePhotoService> m_service;
    ETImageListModel* m_picturesModel = nullptr;
    QPointer<QPushButton> m_loginButton;
    QPointer<ETPageOnlineServicesTreeView> m_treeView;
    QStandardItemModel* m_albumModel = nullptr;
    QPointer<QLabel> m_pagingLabel;
    QPointer<QAbstractButton> m_first;
    QPointer<QAbstractButton> m_previous;
    QPointer<QAbstractButton> m_next;
    QPointer<QAbstractButton> m_last;
    QPointer<ETImageListView> m_picturesView;
    ETResultPaging m_paging;
    ETProgressDialogController m_progress;
    // The records the tree shows and how to delete them.
    QList<QVariant> m_albumRecords;
    // Thumbnail address → its file, and the files handed out this session.
    QHash<QString, QString> m_thumbnailFiles;
    QSet<QString> m_thumbnailFilesTaken;
    std::function<void(const QVariant&)> m_deleteRecord;
    // The item activated last.
    int m_lastRow = -1;
    // The page's own login button is at work.
    bool m_ownLogin = false;
    // The user stopped the last wait for the service.
    bool m_waitCancelled = false;
    int m_lastColumn = -1;
    quintptr m_lastInternalId = 0;
    const QAbstractItemModel* m_lastModel = nullptr;
};
