// Shows one add-on catalogue page. A text browser without scripts: the page
// and its pictures are fetched through the program's web client (so the
// network preferences' proxy applies); a clicked link is handed to the
// view's page object, which decides whether it is followed here or installs
// packages. A link that asks for a new window (a "target" other than the
// page itself) opens in a window of its own: a 600 × 600 dialog with its own
// view, whose install links go the way of this view's. A page is fetched
// and laid out only within the program's HTML bounds.
#pragma once

#include "ETHtmlImportLimits.h"

#include <QList>
#include <QTextBrowser>
#include <QUrl>

class ETAddOnWebPage;
class ETNetworkingQt;

class ETAddOnWebView : public QTextBrowser
{
    Q_OBJECT

public:
    // A page's bytes at most: in any encoding, more of them make a text
    // beyond the HTML bounds (at most four bytes a unit).
    static constexpr qint64 MaximumPageBytes = 4 * ETHtmlImportLimits::MaximumSize;

    explicit ETAddOnWebView(QWidget* parent = nullptr);
    ~ETAddOnWebView() override;

    // The page object that decides about links; not owned.
    void setPage(ETAddOnWebPage* page) { m_page = page; }
    ETAddOnWebPage* page() const { return m_page; }

    // The address of the page shown (empty before the first load).
    QUrl url() const { return m_pageUrl; }

    // The view a link that asks for a new window opens in: a new view in a
    // dialog of its own (a child of this view, shown without waiting).
    virtual ETAddOnWebView* createWindow();
    // Whether the shown page asks to open the address (resolved against
    // the page) in a new window.
    bool opensNewWindow(const QUrl& url) const;

    // Resources of the page: pictures are fetched while the page loads; style
    // sheets and local files are never read.
    QVariant loadResource(int type, const QUrl& name) override;

public slots:
    // Loads and shows the page; loadFinished tells whether that worked (on
    // failure the previous page stays). A page beyond the program's HTML
    // bounds (ETHtmlImportLimits) or longer than they allow is not laid
    // out: a note naming it takes the view's place, and the load fails.
    void loadUrl(const QUrl& url);

signals:
    void loadFinished(bool ok);

private slots:
    void linkClicked(const QUrl& link);

private:
    // Shows the note on a page that is not shown.
    void refusePage(const QUrl& url);
    // The pictures the shown page names (at most a few hundred).
    QList<QUrl> imageNames() const;
    // The addresses of the page's links that name a window as their target.
    static QList<QUrl> newWindowLinks(const QString& html, const QUrl& pageUrl);

    ETAddOnWebPage* m_page = nullptr;
    ETNetworkingQt* m_client = nullptr;
    QUrl m_pageUrl;
    QList<QUrl> m_newWindowLinks;
    bool m_loading = false;

};
