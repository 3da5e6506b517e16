// Base of the connectors to the photo services with a user account (locr,
// Flickr, the media center). It carries what they share beyond any
// service's base: the result list of the search dialog (its model and view,
// the zoom, the selection, the download of the selected results), the
// account as the web-album pages use it (the stored login, the log-in
// dialog, who is logged in) and the upload of a picture into an album. A
// connector keeps what its service speaks: its addresses, requests and
// replies, its result view and records.
//
// The result model belongs to the connector from its start; the result view
// to the search dialog's page it is made for. A connector whose login is a
// user name and password hands its account over (kept for the run, not
// owned); Flickr's browser login has none and answers the account calls
// itself.
#pragma once

#include "ETOnlineService.h"
#include "ETUploadResult.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class ETImage;
class ETImageListModel;
class ETImageListView;
class ETOnlineAccount;
class ETOnlineCredentials;

class ETOnlinePhotoService : public ETOnlineService
{
    Q_OBJECT

public:
    // What a service offers, fixed for the run.
    struct Offer
    {
        // Its logo below the resource folder.
        QString iconFile;
        // The folder of its thumbnails below the work folder's "kvb/<master
        // key account>/", its name followed by "/thumbs/".
        QString searchFolder;
        // A mask of ETSearchParameters::Kind.
        int searchKinds = 0;
        bool uploadAfterOrder = false;
        bool search = false;
        // Whether the result list drives the search dialog's buttons: "Alle
        // auswählen" follows whether results are shown, "Hinzufügen"
        // whether one is selected.
        bool resultListDrivesButtons = false;
    };

    // Takes the result model over (a child of this service); the account may
    // be null.
    ETOnlinePhotoService(ETImageListModel* resultModel, ETOnlineAccount* account, const Offer& offer);
    ~ETOnlinePhotoService() override;

    ETImageListModel* resultModel() const { return m_resultModel; }
    // The result view; null before setupWidgets.
    ETImageListView* resultListView() const;

    // The search dialog's result page: the view over the result model,
    // connected to the zoom and the selection.
    QWidget* setupWidgets(QWidget* parent) override;
    void clearResults() override;
    void updateNavigation() override;
    // Fetches the selected results (selectedDownload) into the folder;
    // after "Alles Markieren", while every result shown stays marked, the
    // results of the search's other pages too (downloadsOfPage), each page
    // asked for when the download comes to it.
    void downloadPhoto(const QString& folder, QWidget* parent) override;
    bool canAddSelection() const override;
    // Marks every result shown and, where the search found more than the
    // page shows, the whole search: the paging caption says so.
    void selectAll() override;
    // Whether "Alles Markieren" marked the whole search and nothing was
    // unmarked since.
    bool wholeSearchMarked() const;
    bool hasZoom() const override;
    // The homepage's address.
    QString infoUrl() const override;
    QString icon() const override;
    int searchKinds() const override;
    bool offersUploadAfterOrder() const override;
    bool offersSearch() const override;
    QString thumbnailFolder() const override;

    // The account: reads and writes the stored login, logs out (the login
    // emptied first with clear), asks for the login (1 accepted and checked
    // by the service, 0 cancelled, -1 accepted but refused), and whether
    // and who is logged in.
    virtual void loadSettings();
    void saveSettings() override;
    virtual bool logout(bool clear);
    bool login(bool logIn) override;
    virtual int loginDialog();
    virtual bool isUserLoggedIn() const;
    virtual QString loggedInUserName() const;
    // Whether the last login that failed (-1) failed because the service
    // did not answer its check: the login was neither taken nor refused.
    bool loginUnanswered() const { return m_loginUnanswered; }
    // Forgets a login that failed, so that nobody counts as logged in, now
    // or after a restart: the user name stays stored for the next try, the
    // password does not.
    virtual void dropFailedLogin();

    // Uploads the file into the album of that name (none when null); the
    // new photo's id goes to photoId. Fails here.
    virtual ETUploadResult uploadPhoto(QString& photoId, const QString& file, const QString& albumName);

    // The suffixes of the picture formats the program reads: a name from a
    // reply is made safe against them.
    static QStringList pictureSuffixes();
    // A file of the folder named after name (made safe) not used yet.
    static QString uniqueDownloadFile(const QString& folder, const QString& name);

signals:
    // A finished result picture (emitted on a search job's worker).
    void addImageModel(ETImage* image);
    // A login question was answered (wherever it was asked: the service's
    // page, its search, the order's upload box); the login may have changed.
    void loginChanged();

public slots:
    // The zoom slider moved: icons of 2 × value + 40 pixels.
    void sliderZoomChanged(int value);
    // "Hinzufügen" follows whether a picture is selected.
    void itemSelectionChanged();

protected:
    // The account's login; null without an account or login.
    ETOnlineCredentials* accountLogin() const;
    // The view the result page shows (the model is set afterwards); a plain
    // picture list here.
    virtual ETImageListView* makeResultView(QWidget* parent);
    // Where a selected result is fetched from and the file of the folder it
    // goes to; none here.
    virtual Download selectedDownload(ETImage* image, const QString& folder) const;
    // Appends the downloads of the search's results on a page not shown
    // (asked for from the service now), each giving its file of the folder
    // when its turn comes; false when the page did not come (none here).
    virtual bool downloadsOfPage(const ETResultPaging& page, const QString& folder,
                                 QList<std::function<Download()>>* downloads);
    // The search's pages other than the one shown, each as the paging that
    // asks the service for it; none where the search fits on one page.
    QList<ETResultPaging> otherResultPages() const;
    // The log-in dialog's text and link.
    virtual QString loginPrompt() const;
    virtual QUrl loginLink() const;
    // Whether the service takes the login just typed (a connector may empty
    // the login it refuses); true here.
    virtual bool acceptLogin(ETOnlineCredentials& login);
    // Notes how the login of a connector with a login of its own failed.
    void setLoginUnanswered(bool unanswered) { m_loginUnanswered = unanswered; }

private:
    // "Alles Markieren" marked the whole search.
    bool m_wholeSearchMarked = false;
    ETImageListModel* m_resultModel = nullptr;
    ETOnlineAccount* m_account = nullptr;
    const Offer m_offer;
    QPointer<ETImageListView> m_resultView;
    bool m_loginUnanswered = false;
};
