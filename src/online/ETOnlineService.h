// Base of the connectors to outside photo services. It fixes what the search
// dialog and the side-panel pages ask of any service (availability, search
// with paging, result page, login, download, texts and links, the
// upload-after-order option) and carries what every connector shares: the
// last search, the result paging, the upload check box, plain requests on a
// connection of their own, file downloads, the paging caption, the download
// folder choice, the thumbnail folder and the old credential scrambling.
//
// Each connector is one long-lived object made by its own instance(); the
// base owns none of them.
#pragma once

#include "ETResultPaging.h"
#include "ETSearchParameters.h"

#include <QByteArray>
#include <QCheckBox>
#include <QDomDocument>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QLabel;

class ETBackgroundJob;
class ETImage;
class QWidget;

class ETOnlineService : public QObject
{
    Q_OBJECT

public:
    // What the search dialog and the pages ask of the paging.
    enum Navigate { NavigateNone = 0, NavigateFirst = 1, NavigatePrevious = 2, NavigateNext = 4, NavigateLast = 8 };
    Q_ENUM(Navigate)

    explicit ETOnlineService(QObject* parent = nullptr);
    ~ETOnlineService() override;

    // Whether the service answers; blocks on the network (run it off the
    // GUI thread).
    virtual bool isAvailable();
    // Applies the navigation to the paging and makes the job that searches
    // (owned by the caller); null when there is nothing to search. The
    // caller stores the parameters as the last search first.
    virtual ETBackgroundJob* createSearchJob(Navigate navigate, const ETSearchParameters& parameters);
    // The service's result page in the search dialog.
    virtual QWidget* setupWidgets(QWidget* parent);
    // Empties the result list; the caption shows "Suchergebnisse" again.
    virtual void clearResults();
    virtual void saveSettings();
    // Refreshes the search dialog's paging caption; connectors then switch
    // the dialog's fields and buttons by their own rules.
    virtual void updateNavigation();
    // Downloads the selected results into the folder (ending in "/").
    virtual void downloadPhoto(const QString& folder, QWidget* parent);
    // The service's name as the user knows it.
    virtual QString name() const;
    virtual void searchDialogOpened();
    virtual QString disclaimer() const;
    virtual QString licenseUrl() const;
    virtual QString description() const;
    virtual QUrl homepageUrl() const;
    virtual QString infoUrl() const;
    // The logo's file; empty when there is none.
    virtual QString icon() const;
    // A mask of ETSearchParameters::Kind.
    virtual int searchKinds() const;
    virtual bool hasZoom() const;
    virtual bool canAddSelection() const;
    virtual void selectAll();
    // true: logs in and answers whether the user is logged in; false: logs
    // out and answers whether that worked.
    virtual bool login(bool logIn);
    virtual bool offersUploadAfterOrder() const;
    // Whether the service's page offers its picture search (the search
    // dialog for the service alone); false here.
    virtual bool offersSearch() const;
    // Where the service keeps downloaded thumbnails: the private work
    // folder's "kvb/", to which connectors append their own folder.
    virtual QString thumbnailFolder() const;

    // The position the web-album panel gave the service in its services box
    // (0: not offered there).
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    ETSearchParameters lastSearch() const { return m_lastSearch; }
    void setLastSearch(const ETSearchParameters& parameters) { m_lastSearch = parameters; }
    ETResultPaging paging() const { return m_paging; }
    ETResultPaging& pagingRef() { return m_paging; }

    // "Suchergebnisse" without results, else "Bilder first-last von total".
    static QString pagingText(const ETResultPaging& paging);
    // The reference to its photo record that a result picture carries; 0
    // when it has none.
    static qint64 recordReference(const ETImage* image);
    // A configured service root: https, or http to a loopback host (the
    // local test services), without a login in the address; empty for
    // anything else.
    static QUrl allowedRoot(const QString& text);

    // Removes the regular files of thumbnailFolder() (not recursive); links
    // and what they point to stay.
    void clearThumbnailFolder();

    // Asks for a folder to download into, starting at the last one chosen
    // (else the pictures folder), and remembers the choice; empty when the
    // user cancelled.
    static QString chooseDownloadFolder(QWidget* parent);

    // Tells the user that the service does not answer now (a box titled
    // with its name; GUI thread).
    void tellNotAnswering() const;
    // Whether the calling thread's last plain request (below) found the
    // service silent: no answer came (no connection, a time-out) or the
    // server could not serve it (an HTTP status of 500 or more). A refusal
    // or any other answer is not silence.
    static bool lastRequestUnanswered();

    // Stops the plain requests (below) of the GUI thread: the one running
    // ends at once, and those that follow fail without a connection until
    // allowGuiRequests(). A page that waits for its service offers the user
    // this as its cancel. GUI thread.
    static void cancelGuiRequests();
    static void allowGuiRequests();
    // Whether cancelGuiRequests() was called since the last
    // allowGuiRequests().
    static bool guiRequestsCancelled();
    // Runs the request (plain requests below, on the GUI thread) under the
    // wait cursor in view of a window with the label over parent: a service
    // slow to answer, or silent, is not taken for one that answered, and
    // the window's cancel button stops the wait (the requests end at once).
    // What the request answered; false also when the user stopped it, which
    // cancelled then tells.
    static bool waitForAnswer(const QString& label, QWidget* parent, const std::function<bool()>& request,
                              bool* cancelled = nullptr);

    // The label's links open in the system browser, which names the address
    // to open by hand when none can be started (and refuses one that may
    // not be opened).
    static void openLinksInBrowser(QLabel* label);

    // Plain requests of the connectors. Each runs on a connection of its own
    // (the lab client's current connection and error stay untouched): a
    // reply with an HTTP status up to 299 is parsed within the XML reader's
    // limits (a body that is not XML gives an empty document); a higher
    // status or a transfer failure gives null and a warning. Logged
    // addresses show secrets only as "set".
    static std::unique_ptr<QDomDocument> postRequest(const QString& body, const QString& url);
    // The raw reply bytes; empty on failure.
    static QByteArray postData(const QString& body, const QString& url);
    static std::unique_ptr<QDomDocument> getWithLogin(const QString& url, const QString& user, const QString& password);
    // The URL's query items as text fields in order, the file field (name,
    // path) as a JPEG part when its name is set, posted to the URL without its
    // query. No second attempt.
    static std::unique_ptr<QDomDocument> postMultipart(const QUrl& url, const QPair<QString, QString>& fileField);
    // The same with HTTP authentication by user and password (none when the
    // user is empty); the login is not sent on to another host after a
    // redirect.
    static std::unique_ptr<QDomDocument> postMultipart(const QUrl& url, const QPair<QString, QString>& fileField,
                                                       const QString& user, const QString& password);

    // Downloads the address into the file; true when the whole body arrived
    // and the file was written. Only http and https are fetched (also on
    // redirects), certificates are verified, an HTTP status of 400 or more
    // fails, the network preferences' proxy is used. The file is replaced
    // only on success: a failed or truncated transfer leaves no partial file
    // and keeps an earlier one.
    static bool downloadFile(const QString& url, const QString& file);
    // The same with HTTP authentication. The password serves this one
    // request: it is neither kept nor logged, and not sent on to another host
    // after a redirect. User and password inside the address are used when
    // the arguments are empty.
    static bool downloadFile(const QString& url, const QString& file, const QString& user, const QString& password);
    // The login of a store whose pictures are fetched by address alone (a
    // dropped thumbnail's full-size file): downloads without a user of their
    // own from exactly this origin (scheme, host and port) authenticate with
    // it; no other address gets it. An empty user takes it back.
    static void setOriginLogin(const QUrl& origin, const QString& user, const QString& password);

    // The scrambled form of a credential as older project files hold it: a
    // string of decimal digits (two digits of field width, then per byte of
    // the percent-encoded text, padded with random bytes to 20, a random
    // number r and the byte xor r, each that wide, then three digits of the
    // unpadded length). Only a format: it protects nothing.
    static QString encodeCredential(const QString& plain);
    // The plain text of a scrambled credential; empty when it is malformed.
    static QString decodeCredential(const QString& scrambled);

    // The overview page's "upload after the order" box of this service (not
    // owned); it starts with the state set before.
    void setUploadCheckBox(QCheckBox* box);
    QCheckBox* uploadCheckBox() const { return m_uploadCheckBox; }
    // Sets the upload-after-order state (and the box, when there is one)
    // without running the service's reaction to a change of the box: a
    // project being read restores it this way.
    void setUploadAfterOrderChecked(bool checked);
    // The same; kept for older callers.
    void setUploadPhotosToService(bool on) { setUploadAfterOrderChecked(on); }
    // Whether pictures are sent on to the service when an order is made.
    bool uploadPhotosToService() const;

public slots:
    // The upload box's state changes (Qt::CheckState values).
    virtual void uploadPhotosToServiceStateChanged(int state);
    // Opens the address in the system browser.
    virtual void openUrlLogo(QUrl url);

protected:
    // Notes for lastRequestUnanswered how a request that did not go through
    // the plain requests ended.
    static void setLastRequestUnanswered(bool unanswered);
    // A search job's body found no answer of the service: the search
    // dialog tells the user once the search has ended. Any thread.
    void reportNoAnswer();
    // The navigation applied to the paging: first page 0, previous and next
    // one page (next only while results follow), last the page of the last
    // result; none keeps the page.
    void applyNavigation(Navigate navigate);
    // The search dialog's keyword, zoom and paging buttons after a result
    // page: back while an earlier page exists, on while a later one does.
    void enablePagingWidgets();
    // A selected result picture's full-size file: where it is fetched from
    // and the file it goes to; empty when the picture has none.
    struct Download
    {
        QString url;
        QString file;
    };
    // Asks the service for one further page of results (not shown on the
    // page) and appends its downloads, each giving its file when its turn
    // comes; false when the page did not come (no answer, or the user
    // stopped the wait for it).
    using PageDownloads = std::function<bool(QList<std::function<Download()>>*)>;
    // Fetches the selected result pictures one after the other into the
    // program's search results, under a progress dialog whose cancel stops
    // after the current file or page; then the further pages, each asked
    // for under the same dialog when its turn comes, and their downloads.
    // A page that did not come ends the asking: the next ones would wait
    // for the same service.
    void downloadSelection(const QList<ETImage*>& selected, QWidget* parent,
                           const std::function<Download(ETImage*)>& downloadFor,
                           const QList<PageDownloads>& furtherPages = {});

private:
    void connectUploadCheckBox();

    int m_index = 0;
    QPointer<QCheckBox> m_uploadCheckBox;
    bool m_uploadAfterOrder = false;
    ETSearchParameters m_lastSearch;
    ETResultPaging m_paging;
};
