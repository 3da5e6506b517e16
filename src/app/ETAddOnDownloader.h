// The "download more" dialog of the editor: the add-on catalogue's pages, one
// per add-on kind (backgrounds, theme contents, cliparts, masks), chosen in
// an icon list. A package link on a catalogue page downloads the packages it
// names with a progress window, unpacks them into the user's add-on folder
// and reports the new files to the file watcher, so that the registries load
// them. A catalogue server that cannot be reached is named once, not once
// per page. The progress window shows from the click on, also while a list
// of packages is fetched; closing the catalogue ends an installation under
// way, and nothing is installed or said after it. A page that shows nothing
// of the catalogue yet is asked for again when its entry is clicked.
// While the catalogue is asked whether it answers, a wait window shows at
// once; its "Abbrechen" stops the wait (at the opening the catalogue is
// then not shown), and a catalogue that does not answer in time is named
// as such with the offer to try again.
#pragma once

#include "ETCrazyDialog.h"
#include "ETProductType.h"
#include "ETTheme.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <memory>

class ETAddOnInstallationProgressDialog;
class ETAddOnWebView;
class ETNetworkingQt;
class QListView;
class QModelIndex;
class QStackedWidget;
class QStandardItemModel;

class ETAddOnDownloader : public ETCrazyDialog
{
    Q_OBJECT

public:
    // Add-on kinds; the editor's "fadings" are the masks.
    enum Kind { Backgrounds = 0, Contents = 1, Cliparts = 2, Masks = 3 };
    // The item data role of a list entry's kind.
    static constexpr int KindRole = Qt::UserRole + 1;

    ETAddOnDownloader(const ETTheme& theme, const ETProductType& productType, int kind,
                      QWidget* parent = nullptr);
    ~ETAddOnDownloader() override;

    // The catalogue page of a kind, with the program's identity, product type
    // and theme as query values (percent-encoded); invalid when no catalogue
    // server is configured.
    QUrl buildCatalogueUrl(int kind) const;
    // The configured catalogue server (http or https, without a login in the
    // address), else an invalid address.
    static QUrl catalogueServer();

    QListView* listView() const { return m_listView; }
    QStackedWidget* pageStack() const { return m_stack; }
    QStandardItemModel* listModel() const { return m_model; }
    // The page of a kind; null when the dialog has none.
    ETAddOnWebView* pageOfKind(int kind) const { return m_pages.value(kind); }
    // Whether the user cancelled the wait for the catalogue.
    bool checkCancelled() const { return m_checkCancelled; }
    // The seconds to wait for a catalogue page or package list (120; a
    // value of 0 or below sets it back); tests shorten it.
    static void setPageTimeout(int seconds);

public slots:
    // Installs the packages at the addresses, one after the other.
    void downloadAndInstall(const QStringList& packages);
    // A package link: "file1" names one package, "SESSION" a package list on
    // the catalogue server.
    void downloadAndInstall(const QUrl& link);
    void changeTab(const QModelIndex& index);
    void loadOfPageFinished(bool ok);
    // Closing the catalogue (its button or the window's) ends the
    // installation under way.
    void done(int result) override;

private:
    void createPages();
    void createWebView(const QUrl& url, const QString& label, const QString& iconName, int kind);
    // Asks the catalogue for a page until it answers or the user gives up
    // (the network error offers to try again); true when it answered.
    bool checkCatalogue(const QUrl& url);
    // Loads the page into the view, or, while the catalogue cannot be
    // reached, shows a note that says so.
    void showPageOrNote(ETAddOnWebView* view, const QUrl& url);
    // A page chosen again that shows nothing of the catalogue yet (it was
    // not reachable, or the page did not load) is asked for again.
    void retryPage(ETAddOnWebView* view, int kind);
    void addPage(ETAddOnWebView* view, const QString& label, const QString& iconName, int kind);
    void showKind(int kind);
    // The progress window of an installation, shown.
    std::unique_ptr<ETAddOnInstallationProgressDialog> startProgress();
    // Fetches the package list of a session under the progress window, whose
    // Cancel stops the wait; false when there is nothing to install (the
    // user cancelled or closed the catalogue: the user is told of a cancel).
    bool fetchSession(const QString& session, ETAddOnInstallationProgressDialog* progress, QStringList* packages,
                      int* failures);
    void installPackages(const QStringList& packages, int failuresBefore,
                         std::unique_ptr<ETAddOnInstallationProgressDialog> progress);
    // Downloads and unpacks one package; false when it could not be installed.
    bool installPackage(const QUrl& url, ETAddOnInstallationProgressDialog* progress);
    // Shows the network error of a failed request; true when the user asks
    // to try again.
    bool askRetry(int error, QWidget* parent);
    // Whether the web client's error code says that no connection to the
    // server came about (rather than a refused or missing page).
    static bool isConnectionError(int error);

    ETTheme m_theme;
    ETProductType m_productType;
    int m_kind;
    QListView* m_listView = nullptr;
    QStandardItemModel* m_model = nullptr;
    QStackedWidget* m_stack = nullptr;
    QMap<int, ETAddOnWebView*> m_pages;
    // The catalogue address of each page's kind.
    QMap<int, QUrl> m_pageUrls;
    // A page is being asked for again.
    bool m_retrying = false;
    // The user cancelled the wait for the catalogue.
    bool m_checkCancelled = false;
    // The catalogue server could not be reached and the user did not try
    // again: the remaining pages are made without asking it.
    bool m_serverUnreachable = false;
    // An installation is under way; the request it waits for (stopped when
    // the catalogue closes); the catalogue was closed meanwhile.
    bool m_installing = false;
    QPointer<ETNetworkingQt> m_request;
    bool m_closedWhileInstalling = false;
};
